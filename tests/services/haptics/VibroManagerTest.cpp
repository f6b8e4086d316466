/*
 * Drives the vibration manager against the fixture's fake haptics SDK and judges it by the lines
 * that SDK records and by the captured log. A request passes two gates, the "Vibration" preference
 * and device support, before it reaches the plug-in. The preference is inverted: 0 lets vibration
 * through and 1 blocks it. The last test checks the counters of a small panel and needs no
 * fixture.
 */
#include "services/haptics/VibroManager.h"

#include "services/haptics/TestVibration.h"
#include "tests/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace Fathom
{
namespace
{
using Anvil::Severity;
using Lines = std::vector<std::string>;

class VibroManagerTest : public Kiln::Test::ServicesFixture
{
  protected:
    // A device with haptics (--haptics) and a started manager.
    VibroManager& Start(bool aHaptics = true, bool aDebugLog = true)
    {
        sdk.Restart(aHaptics);
        VibroManager& vibro = Add<VibroManager>([&](VibroManager& v) { v.debugLog = aDebugLog; });
        // Current() is still null after Add and is set only once a frame has run, so the manager
        // is handed out after that frame.
        RunFrames(1);
        return vibro;
    }
    void PlayBoth(VibroManager& aVibro)
    {
        aVibro.Haptic(VibroManager::HapticKind::MediumImpact);
        aVibro.TransientHaptic();
    }
};

TEST_F(VibroManagerTest, CurrentIsSetWhenItStarts)
{
    sdk.Restart(true);
    VibroManager& vibro = Add<VibroManager>();
    EXPECT_EQ(VibroManager::Current(), nullptr);
    RunFrames(1);
    EXPECT_EQ(VibroManager::Current(), &vibro);
}

TEST_F(VibroManagerTest, PlaysNamedPatternsAndPulsesWhenOnAndSupported)
{
    VibroManager& vibro = Start();
    EXPECT_TRUE(vibro.IsActive());
    EXPECT_TRUE(vibro.IsSupported());
    PlayBoth(vibro);
    // The pulse was requested without arguments, so 0.5 and 0.7 are the defaults of
    // TransientHaptic.
    EXPECT_EQ(SdkLines("haptics"),
              (Lines{R"({"sdk":"haptics","type":"haptic","kind":"MediumImpact"})",
                     R"({"sdk":"haptics","type":"transient","intensity":0.5,"sharpness":0.7})"}));
    EXPECT_TRUE(log.Contains("Haptic: <b>MediumImpact</b>"));
}

TEST_F(VibroManagerTest, RequestsAreDroppedWhenVibrationIsOffOrUnsupported)
{
    // Each case closes one gate and leaves the other open: the first has support but preference 1,
    // the second has preference 0 but no support.
    struct Case
    {
        const char* what;
        bool haptics;
        int vibration;
    } const cases[] = {{"vibration off", true, 1}, {"no haptics on the device", false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Anvil::Prefs::SetInt("Vibration", c.vibration);
        VibroManager& vibro = Start(c.haptics);
        // Drops whatever the start logged, so the count of zero below covers the two requests
        // alone.
        log.Clear();
        PlayBoth(vibro);
        EXPECT_TRUE(SdkLines("haptics").empty());
        EXPECT_EQ(log.Count(Severity::Info), 0) << log.Dump();
        Anvil::Object::Destroy(&vibro);
        RunFrames(1);
    }
}

// One manager lives through both changes of the preference: Success is dropped at 1 and Warning
// plays at 0, so the value is not cached at start.
TEST_F(VibroManagerTest, ThePreferenceIsReadOnEveryRequest)
{
    VibroManager& vibro = Start();
    Anvil::Prefs::SetInt("Vibration", 1);
    EXPECT_FALSE(vibro.IsActive());
    vibro.Haptic(VibroManager::HapticKind::Success);
    Anvil::Prefs::SetInt("Vibration", 0);
    vibro.Haptic(VibroManager::HapticKind::Warning);
    vibro.SetIsActive(false);
    EXPECT_TRUE(vibro.IsActive()) << "only the preference switches vibration";
    EXPECT_EQ(SdkLines("haptics"), Lines{R"({"sdk":"haptics","type":"haptic","kind":"Warning"})"});
}

TEST_F(VibroManagerTest, KindsMapToThePluginTypesByName)
{
    VibroManager& vibro = Start(true, false);
    using K = VibroManager::HapticKind;
    for (K kind : {K::Selection, K::Success, K::Warning, K::Failure, K::LightImpact, K::MediumImpact,
                   K::HeavyImpact, K::Rigid, K::Soft})
        vibro.Haptic(kind);
    Lines kinds;
    // Keeps the tail from the kind key onward, closing brace included. A line without that key
    // would make substr throw std::out_of_range.
    for (const std::string& line : SdkLines("haptics"))
        kinds.push_back(line.substr(line.find("\"kind\":")));
    EXPECT_EQ(kinds, (Lines{R"("kind":"Selection"})", R"("kind":"Success"})", R"("kind":"Warning"})",
                            R"("kind":"Failure"})", R"("kind":"LightImpact"})", R"("kind":"MediumImpact"})",
                            R"("kind":"HeavyImpact"})", R"("kind":"Selection"})", R"("kind":"Selection"})"}))
        << "Rigid and Soft have no plug-in type of that exact name";
}

// The second argument is the fallback and also picks the enumeration to search, so the same Parse
// serves HapticKind and the plug-in's HapticType.
TEST_F(VibroManagerTest, ParseMatchesNamesExactly)
{
    using K = VibroManager::HapticKind;
    EXPECT_EQ(VibroManager::Parse("HeavyImpact", K::Selection), K::HeavyImpact);
    EXPECT_EQ(VibroManager::Parse("heavyimpact", K::Selection), K::Selection);
    EXPECT_EQ(VibroManager::Parse("", K::Soft), K::Soft);
    EXPECT_EQ(VibroManager::Parse("RigidImpact", Anvil::HapticType::None), Anvil::HapticType::RigidImpact);
}

// Sharpness 0.7 is accepted elsewhere, so it is the intensity of 2 that gets refused. The caller
// sees no failure, just one warning in the log.
TEST_F(VibroManagerTest, APluginFailureBecomesAWarning)
{
    VibroManager& vibro = Start();
    vibro.TransientHaptic(2.f, 0.7f);
    EXPECT_EQ(log.Count(Severity::Warning, "transient haptic refused"), 1) << log.Dump();
    EXPECT_TRUE(SdkLines("haptics").empty());
}

// Counter 1 reads 2 after a single step of its own, because the unknown index 7 also lands on it.
// Two steps down bring it to 0, and the further step with index 0 leaves it there.
TEST(TestVibration, CountersStepAndNeverGoBelowZero)
{
    TestVibration panel;
    panel.PlusZnachenie(1);
    panel.PlusZnachenie(2);
    panel.PlusZnachenie(3);
    panel.PlusZnachenie(3);
    panel.PlusZnachenie(7);
    EXPECT_EQ(panel.Value(1), 2);
    EXPECT_EQ(panel.Value(2), 1);
    EXPECT_EQ(panel.Value(3), 2);
    EXPECT_EQ(panel.Text(3), "2");
    panel.MinusZnachenie(1);
    panel.MinusZnachenie(1);
    panel.MinusZnachenie(0);
    EXPECT_EQ(panel.Value(1), 0);
    EXPECT_EQ(panel.Text(1), "0");
}
} // namespace
} // namespace Fathom
