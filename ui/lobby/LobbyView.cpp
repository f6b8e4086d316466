/*
 * Presents the lobby as two strips that slide in and out while the whole view fades. Show and Hide
 * each replace the three running tweens with new ones of 0.5 s, and Hide's fade switches the view
 * off when it ends. A shown flag, separate from the active state, decides whether the back key
 * quits.
 */
#include "ui/lobby/LobbyView.h"

#include "platform/app/AppEvents.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/UILabel.h"
#include "ui/common/StripPlacement.h"
#include "ui/extensions/UIWidgetExtension.h"

#include <string>

namespace Kiln
{
using namespace Anvil;

void LobbyView::UpdateVisual(Vector2, float)
{
    StripPlacement::PlaceBottom(*this, bottom.Get());
    StripPlacement::PlaceTop(*this, top.Get());
}

void LobbyView::SetCurrentMoney(int aValue)
{
    _currentMoney = aValue;
    if (UILabel* label = moneyValue.Get()) label->SetText(std::to_string(aValue));
}

void LobbyView::Update()
{
    // The flag drops as soon as Hide begins, so the back key is ignored during the 0.5 s in which
    // the view is still active and fading.
    if (!_shown || !Input::GetKeyDown(KeyCode::Back)) return;
    Log::Info("Lobby ► back key: quitting");
    AppEvents::RequestQuit();
}

LobbyView& LobbyView::Show()
{
    _shown = true;
    SetActive(true);
    _tweenBottom.Kill();
    // Both ends are given, so the strip enters from its hidden place wherever the last slide left
    // it.
    _tweenBottom =
        UIWidgetExtension::DoPosition(bottom.Get(), StripPlacement::BottomHidden(*this, bottom.Get()),
                                      StripPlacement::BottomShown(*this, bottom.Get()), 0.5f)
            .SetEase(Ease::OutCubic);
    _tweenTop.Kill();
    _tweenTop = UIWidgetExtension::DoPosition(top.Get(), StripPlacement::TopHidden(*this, top.Get()),
                                              StripPlacement::TopShown(*this, top.Get()), 0.5f)
                    .SetEase(Ease::OutCubic);
    // Also stops a fade-out left from Hide, which would otherwise deactivate the view after it was
    // shown again.
    _tweenAlpha.Kill();
    _tweenAlpha = UIWidgetExtension::DoAlpha(Widget(), 0.f, 1.f, 0.5f).SetEase(Ease::OutSine);
    return *this;
}

LobbyView& LobbyView::Hide()
{
    _shown = false;
    _tweenBottom.Kill();
    _tweenBottom =
        UIWidgetExtension::DoPosition(bottom.Get(), StripPlacement::BottomHidden(*this, bottom.Get()), 0.5f)
            .SetEase(Ease::OutCubic);
    _tweenTop.Kill();
    _tweenTop = UIWidgetExtension::DoPosition(top.Get(), StripPlacement::TopHidden(*this, top.Get()), 0.5f)
                    .SetEase(Ease::OutCubic);
    _tweenAlpha.Kill();
    _tweenAlpha = UIWidgetExtension::DoAlpha(Widget(), 0.f, 0.5f)
                      .SetEase(Ease::OutCubic)
                      .OnComplete([this] { SetActive(false); });
    return *this;
}

void LobbyView::Reflect(TypeBuilder<LobbyView>& aType)
{
    aType.Base<ResizingView>()
        .Field("top", &LobbyView::top)
        .Field("bottom", &LobbyView::bottom)
        .Field("moneyValue", &LobbyView::moneyValue);
}
} // namespace Kiln
