/*
 * Creates the level's overlay and settings panel from prefabs under canvasHolder. Start applies
 * the stored sound choice before showing the loading overlay. ShowSettings turns the touch stick
 * off, and Setting::close turns it on again.
 */
#include "gameplay/ui/UIManager.h"

#include "core/log/L.h"
#include "gameplay/ui/Setting.h"
#include "platform/audio/Audio.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "shell/menu/Menu.h"
#include "ui/touchstick/TouchStickController.h"

namespace Kiln
{
using namespace Anvil;

void UIManager::Reflect(TypeBuilder<UIManager>& aType)
{
    aType.Field("isBlockMove", &UIManager::isBlockMove)
        .Field("canvasHolder", &UIManager::canvasHolder)
        .Field("settingsPref", &UIManager::settingsPref)
        .Field("loadingPref", &UIManager::loadingPref);
}

void UIManager::Start()
{
    // Only reads the key, so a first run gets full volume without storing anything.
    Audio::SetMasterVolume(Prefs::GetInt(Setting::SoundKey, 0) != 0 ? 0.f : 1.f);
    ShowTransition();
}

void UIManager::ShowTransition()
{
    // The timed destroy is set up only if the prefab gave an object.
    if (GameObject* overlay = loadingPref.Instantiate(canvasHolder.Get(), false))
        Object::Destroy(overlay, LoadingOverlayTime);
}

void UIManager::ShowSettings()
{
    if (TouchStickController* stick = MenuController<TouchStickController>())
        stick->SetEnable(false).SetVisible(false).Reset();
    Loom::L::Verbose("Open the settings panel.", "UIManager");
    // A panel that could not be made is not recorded in uiStack.
    if (GameObject* panel = settingsPref.Instantiate(canvasHolder.Get(), false)) uiStack.emplace_back(panel);
}
} // namespace Kiln
