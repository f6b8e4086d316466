/*
 * Checks the sound and vibration switches of the settings panel and the UI around it: closing, the
 * back key, the level UI's overlay and panel stack, and the advert overlay. A choice is stored in
 * Prefs as 0 for on and 1 for off, and shows in the switch images, the master volume and the
 * haptics manager. Panel() makes a panel whose switches are set up in the first frame, so the
 * tests run a frame before reading them. Prefs, volume and time scale are global, which lets one
 * test follow a choice from one panel to the next.
 */
#include "gameplay/ui/Setting.h"

#include "gameplay/ui/Ads.h"
#include "gameplay/ui/NewTools.h"
#include "gameplay/ui/UIManager.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/UISprite.h"
#include "services/haptics/VibroManager.h"
#include "tests/gameplay/GameplayFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using Anvil::Prefs;

namespace
{
class SettingTest : public Test::GameplayFixture
{
  protected:
    void SetUp() override
    {
        GameplayFixture::SetUp();
        // Templates for the level UI test, which loads them by these paths; the other tests build
        // their panel directly.
        Write("UI/Panel", R"({"name": "Panel", "components": [{"type": "Setting"}]})");
        Write("UI/Loading", R"({"name": "Loading"})");
    }
    // A settings panel with its six switch images.
    Setting& Panel()
    {
        auto& panel = Make<Setting>("Settings");
        // Images 0 to 2 belong to sound and 3 to 5 to vibration. In each group the first takes the
        // Enable or Dicable colour, the second shows while the switch is on and the third while it
        // is off.
        for (int i = 0; i < 6; ++i)
            panel.CheckBox.emplace_back(
                &Make<Anvil::UISprite>("Image" + std::to_string(i), &panel.GetTransform()));
        return panel;
    }
    bool Shown(Setting& aPanel, int aIndex) { return aPanel.CheckBox[aIndex]->GetGameObject().ActiveSelf(); }
};

TEST_F(SettingTest, AFirstRunShowsBothSwitchesOnAndStoresZero)
{
    Setting& panel = Panel();
    RunFrames(1);
    // The fallback of -1 is never a stored choice, so reading 0 proves that the key was written
    // and is not merely absent.
    EXPECT_EQ(Prefs::GetInt(Setting::SoundKey, -1), 0);
    EXPECT_EQ(Prefs::GetInt(Setting::VibrationKey, -1), 0);
    EXPECT_TRUE(Shown(panel, 1));
    EXPECT_FALSE(Shown(panel, 2));
    EXPECT_TRUE(Shown(panel, 4));
    EXPECT_FALSE(Shown(panel, 5));
    EXPECT_EQ(panel.CheckBox[0]->GetColor(), panel.Enable);
    EXPECT_FLOAT_EQ(Anvil::Audio::MasterVolume(), 1.f);
}

TEST_F(SettingTest, TogglingSwitchesFlipsVolumeMarksAndStoredChoice)
{
    Setting& panel = Panel();
    RunFrames(1);
    panel.OffOnnSource();
    EXPECT_FLOAT_EQ(Anvil::Audio::MasterVolume(), 0.f);
    EXPECT_EQ(Prefs::GetInt(Setting::SoundKey), 1);
    EXPECT_EQ(panel.CheckBox[0]->GetColor(), panel.Dicable);
    EXPECT_FALSE(Shown(panel, 1));
    EXPECT_TRUE(Shown(panel, 2));
    panel.OffOnnSource();
    EXPECT_FLOAT_EQ(Anvil::Audio::MasterVolume(), 1.f);
    EXPECT_EQ(Prefs::GetInt(Setting::SoundKey), 0);

    panel.OffOnVibration();
    EXPECT_EQ(Prefs::GetInt(Setting::VibrationKey), 1);
    EXPECT_EQ(panel.CheckBox[3]->GetColor(), panel.Dicable);
    EXPECT_TRUE(Shown(panel, 5));
}

TEST_F(SettingTest, ChoicesSurviveARestartBeforeThePanelIsOpened)
{
    Setting& panel = Panel();
    RunFrames(1);
    panel.DisabledSound();
    panel.DisabledVibration();
    prefs->Reopen();
    // With the volume back at 1, the 0 expected below has to be applied from the stored choice
    // when the UI manager starts, before a second panel exists.
    Anvil::Audio::SetMasterVolume(1.f); // a fresh process
    auto& ui = Make<UIManager>("UI");
    RunFrames(1);
    EXPECT_TRUE(ui.HasStarted());
    EXPECT_FLOAT_EQ(Anvil::Audio::MasterVolume(), 0.f);
    EXPECT_EQ(Prefs::GetInt(Setting::VibrationKey), 1);

    Setting& again = Panel();
    RunFrames(1);
    EXPECT_TRUE(Shown(again, 2));
    EXPECT_TRUE(Shown(again, 5));
}

TEST_F(SettingTest, VibrationSwitchedOffSilencesTheHapticsManager)
{
    auto& vibro = Make<Fathom::VibroManager>("Services");
    Setting& panel = Panel();
    RunFrames(1);
    EXPECT_TRUE(vibro.IsActive());
    panel.OffOnVibration();
    EXPECT_FALSE(vibro.IsActive());
    prefs->Reopen();
    EXPECT_FALSE(vibro.IsActive()) << "kept for the next run";
    panel.OffOnVibration();
    EXPECT_TRUE(vibro.IsActive());
}

TEST_F(SettingTest, ClosingRestoresTimeScaleAndRemovesThePanel)
{
    Setting& panel = Panel();
    RunFrames(1);
    Anvil::Time::SetTimeScale(0.2f);
    // The Ref turns false once the panel is destroyed, so the test can watch it go without
    // touching a dead object.
    Anvil::Ref<Setting> held(&panel);
    panel.close();
    EXPECT_FLOAT_EQ(Anvil::Time::TimeScale(), 1.f);
    // The time scale is back at once but the panel lingers: it is still there after 0.05 s and
    // gone by 0.15 s.
    RunFor(0.05);
    EXPECT_TRUE(held);
    RunFor(0.1);
    EXPECT_FALSE(held);
}

TEST_F(SettingTest, TheBackKeyClosesThePanel)
{
    Anvil::ScriptedInput script;
    // The two frames of waiting let the panel start before the key arrives; the four frames run
    // below cover both.
    script.Script().Wait(2).Key(Anvil::KeyCode::Escape);
    Anvil::Input::SetSource(&script);
    Anvil::FrameLoop::AddStage(Anvil::FrameStage::Input,
                               [](float) { Anvil::Input::Update(Anvil::Time::FrameCount()); });
    Setting& panel = Panel();
    RunFrames(4);
    EXPECT_TRUE(panel.IsClosing());
    // The script is a local, so it is taken out as the source before it goes out of scope and
    // leaves a dangling pointer.
    Anvil::Input::SetSource(nullptr);
}

TEST_F(SettingTest, TheLevelUiShowsALoadingOverlayForFiveSecondsAndOpensPanelsOnItsStack)
{
    auto& ui = Make<UIManager>("UI");
    // This second UIManager just lends its transform as the parent for overlays and panels.
    auto& canvas = Make<UIManager>("Canvas").GetTransform();
    ui.canvasHolder = Anvil::Ref<Anvil::Transform>(&canvas);
    ui.loadingPref = Anvil::Prefab(Anvil::Resources::Load("UI/Loading"), "UI/Loading");
    ui.settingsPref = Anvil::Prefab(Anvil::Resources::Load("UI/Panel"), "UI/Panel");
    RunFrames(1);
    ASSERT_EQ(canvas.GetChildCount(), 1);
    Anvil::Ref<Anvil::GameObject> overlay(&canvas.GetChild(0)->GetGameObject());
    // 4.9 s and then 0.2 s more bracket the five seconds from both sides.
    RunFor(4.9);
    EXPECT_TRUE(overlay);
    RunFor(0.2);
    EXPECT_FALSE(overlay);

    ui.ShowSettings();
    // A repeated call is not merged with the first: it puts a second panel on the stack.
    ui.ShowSettings();
    EXPECT_EQ(ui.uiStack.size(), 2u);
    EXPECT_TRUE(ui.uiStack.back()->GetComponent<Setting>());
}

TEST_F(SettingTest, AnAdvertOverlayStopsTheGameUntilItsButton)
{
    auto& ads = Make<Ads>("Ads");
    RunFrames(1);
    EXPECT_TRUE(Ads::IsActiveADS());
    EXPECT_FLOAT_EQ(Anvil::Time::TimeScale(), 0.f);
    Anvil::Ref<Ads> held(&ads);
    ads.restartTimerAds();
    EXPECT_FALSE(Ads::IsActiveADS());
    EXPECT_FLOAT_EQ(Anvil::Time::TimeScale(), 1.f);
    // No frame has run since the button, so the overlay has to be destroyed within the call.
    EXPECT_FALSE(held);

    auto& hint = Make<NewTools>("Hint");
    Anvil::Ref<NewTools> hintHeld(&hint);
    hint.DestroyUI();
    EXPECT_FALSE(hintHeld);
}
} // namespace
