/*
 * Runs the sound and vibration switches with the preference store as their only record. Each click
 * reads the stored value and calls the opposite Enabled or Disabled method, which updates the
 * display, writes the new value and, for sound, sets the master volume. Start goes through the
 * same methods, so the panel's look and the stored choice agree from the beginning.
 */
#include "gameplay/ui/Setting.h"

#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UISprite.h"
#include "shell/menu/Menu.h"
#include "ui/buttons/UIButtonTrigger.h"
#include "ui/touchstick/TouchStickController.h"

namespace Kiln
{
using namespace Anvil;

namespace
{
// Stores a switch and flushes, so the choice survives a crash as well as a restart.
void SettingStore(const char* aKey, int aValue)
{
    Prefs::SetInt(aKey, aValue);
    Prefs::Flush();
}
} // namespace

void Setting::Reflect(TypeBuilder<Setting>& aType)
{
    aType.Field("CheckBox", &Setting::CheckBox)
        .Field("Enable", &Setting::Enable)
        .Field("Dicable", &Setting::Dicable)
        .Field("btnSound", &Setting::btnSound)
        .Field("btnVibration", &Setting::btnVibration)
        .Field("btnClose", &Setting::btnClose);
}

void Setting::Start()
{
    if (UIButtonTrigger* button = btnSound.Get())
        button->EventClick.Subscribe(Watch(), [this] { OffOnnSource(); });
    if (UIButtonTrigger* button = btnVibration.Get())
        button->EventClick.Subscribe(Watch(), [this] { OffOnVibration(); });
    if (UIButtonTrigger* button = btnClose.Get()) button->EventClick.Subscribe(Watch(), [this] { close(); });
    // The stored value means off when non-zero, so a missing key reads as on.
    if (Prefs::GetInt(SoundKey, 0) != 0)
        DisabledSound();
    else
        EnabledSound();
    if (Prefs::GetInt(VibrationKey, 0) != 0)
        DisabledVibration();
    else
        EnabledVibration();
}

void Setting::Update()
{
    // The panel lives on for CloseDelay after closing, so the key is ignored once _closing is set.
    if (!_closing && Input::GetKeyDown(KeyCode::Escape)) close();
}

void Setting::ShowSwitch(std::size_t aFace, bool aOn)
{
    // A CheckBox list that is too short or has an empty entry yields null, and that part of the
    // switch is skipped.
    auto sprite = [this](std::size_t aIndex)
    { return aIndex < CheckBox.size() ? CheckBox[aIndex].Get() : nullptr; };
    if (UISprite* face = sprite(aFace)) face->SetColor(aOn ? Enable : Dicable);
    // The marks follow their face in the list: aFace 3 uses 4 for on and 5 for off.
    if (UISprite* on = sprite(aFace + 1)) on->GetGameObject().SetActive(aOn);
    if (UISprite* off = sprite(aFace + 2)) off->GetGameObject().SetActive(!aOn);
}

void Setting::EnabledSound()
{
    Audio::SetMasterVolume(1.f);
    ShowSwitch(0, true);
    SettingStore(SoundKey, 0);
}

void Setting::DisabledSound()
{
    ShowSwitch(0, false);
    Audio::SetMasterVolume(0.f);
    SettingStore(SoundKey, 1);
}

void Setting::EnabledVibration()
{
    SettingStore(VibrationKey, 0);
    ShowSwitch(3, true);
}

void Setting::DisabledVibration()
{
    SettingStore(VibrationKey, 1);
    ShowSwitch(3, false);
}

void Setting::OffOnnSource()
{
    // Decides from the store, not from a member, so the methods called here must write the key or
    // the next click would repeat the same choice.
    if (Prefs::GetInt(SoundKey, 0) != 0)
        EnabledSound();
    else
        DisabledSound();
}

void Setting::OffOnVibration()
{
    if (Prefs::GetInt(VibrationKey, 0) != 0)
        EnabledVibration();
    else
        DisabledVibration();
}

void Setting::close()
{
    // Makes a second call harmless, such as a click followed by the back key during the delay.
    if (_closing) return;
    _closing = true;
    if (TouchStickController* stick = MenuController<TouchStickController>())
        stick->SetEnable(true).SetVisible(false).Reset();
    // Comes before the delayed destroy, whose delay runs in scaled time and would not elapse at
    // scale 0.
    Time::SetTimeScale(1.f);
    Object::Destroy(&GetGameObject(), CloseDelay);
}
} // namespace Kiln
