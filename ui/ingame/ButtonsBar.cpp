/*
 * Hooks two buttons to their actions while the bar is up: a restart click is passed on through
 * EventRestart for a listener to handle, and a settings click goes straight to the level's
 * UIManager.
 */
#include "ui/ingame/ButtonsBar.h"

#include "core/log/L.h"
#include "gameplay/ui/UIManager.h"
#include "ui/buttons/UIButtonTrigger.h"
#include "ui/ingame/WidgetSlide.h"

namespace Kiln
{
using namespace Anvil;

namespace
{
void ButtonsBarOpenSettings()
{
    UIManager* ui = UIManager::Instance();
    // A level without a level UI has no settings panel to open.
    if (!Loom::L::Assert(ui == nullptr, "ButtonsBar: the level has no UIManager for the settings panel"))
        ui->ShowSettings();
}
} // namespace

void ButtonsBar::Show()
{
    _restart.Attach(btnRestart.Get(), &UIButtonTrigger::EventClick, [this] { EventRestart.Raise(); });
    _settings.Attach(btnSettings.Get(), &UIButtonTrigger::EventClick, &ButtonsBarOpenSettings);
    WidgetSlide::In(*this, container.Get(), _tweenPosition, _tweenAlpha);
}

void ButtonsBar::Hide()
{
    // Detached before the slide starts, because the buttons stay on screen for the 0.25 s fade and
    // a click then must do nothing.
    _restart.Detach();
    _settings.Detach();
    WidgetSlide::Out(*this, container.Get(), _tweenPosition, _tweenAlpha);
}

void ButtonsBar::Reflect(TypeBuilder<ButtonsBar>& aType)
{
    aType.Base<UIElement>()
        .Field("container", &ButtonsBar::container)
        .Field("btnRestart", &ButtonsBar::btnRestart)
        .Field("btnSettings", &ButtonsBar::btnSettings);
}
} // namespace Kiln
