/*
 * Fades the cover in and out with a single tween, _tweenAlpha, which both directions share, so a
 * new fade replaces the one in progress. Show activates the widget before its fade and Hide
 * deactivates it after its own. Callbacks are stored separately from the fades, and a later one
 * replaces an earlier one that has not run yet.
 */
#include "shell/transition/TransitionView.h"

#include "platform/base/OneShot.h"
#include "platform/tween/TransformTweens.h"
#include "shell/transition/PreloaderView.h"

namespace Kiln
{
using namespace Anvil;

namespace
{
constexpr float TransitionFadeTime = 0.25f;
}

void TransitionView::Reflect(TypeBuilder<TransitionView>& aType)
{
    aType.Field("preloader", &TransitionView::preloader);
}

TransitionView& TransitionView::Show(float aDelay)
{
    SetActive(true);
    _tweenAlpha.Kill();
    // Alpha drops to 0 here, ahead of the tween, so the cover is already transparent while aDelay
    // runs.
    SetAlpha(0.f);
    _tweenAlpha = TweenManager::Main()
                      .FromTo([this](float aAlpha) { SetAlpha(aAlpha); }, 0.f, 1.f, TransitionFadeTime)
                      .SetDelay(aDelay)
                      .SetEase(Ease::OutCubic)
                      .BindTo(Watch())
                      .OnComplete(
                          [this]
                          {
                              EventShowComplete.Raise();
                              CallOnce(_showFinishCallback);
                          });
    return *this;
}

TransitionView& TransitionView::Hide()
{
    _tweenAlpha.Kill();
    // The current alpha is the start value: a Show interrupted at 0.4 fades out from 0.4 without a
    // jump.
    _tweenAlpha = TweenAlpha(
                      *this, [this] { return Alpha(); }, [this](float aAlpha) { SetAlpha(aAlpha); }, 0.f,
                      TransitionFadeTime)
                      .SetEase(Ease::OutCubic)
                      .OnComplete(
                          [this]
                          {
                              // The widget is switched off before anyone is told, so a listener
                              // that calls Show again is not undone by this line.
                              SetActive(false);
                              EventHideComplete.Raise();
                              CallOnce(_hideFinishCallback);
                          });
    return *this;
}

TransitionView& TransitionView::OnShowComplete(TransitionDelegate aCallback)
{
    _showFinishCallback = std::move(aCallback);
    return *this;
}

TransitionView& TransitionView::OnHideComplete(TransitionDelegate aCallback)
{
    _hideFinishCallback = std::move(aCallback);
    return *this;
}
} // namespace Kiln
