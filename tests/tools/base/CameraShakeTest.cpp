/*
 * Checks camera shake through the noise amplitude of the live virtual camera. SetUp puts
 * CameraShake beside the main camera's brain and adds one virtual camera for the brain to pick.
 * Tests call Shake with a duration and an amplitude, then run time on to see the gain set at once
 * and cleared later.
 */
#include "tools/base/CameraShake.h"

#include "platform/vcam/VirtualCamera.h"
#include "tests/tools/ToolsFixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Kiln;

namespace
{
class CameraShakeTest : public Test::ToolsFixture
{
  protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        brain = &MakeMainCamera();
        brain->GetGameObject().AddComponent<CameraShake>();
        Make<Kiln::Test::LoomEngineTicker>("Ticker");
        live = &Camera("gameplayCam", 10);
        RunFrames(2); // the brain picks its live camera
        ASSERT_EQ(brain->ActiveVirtualCamera(), live);
    }
    [[nodiscard]] float Gain() const { return live->Noise().amplitudeGain; }

    Anvil::CameraBrain* brain = nullptr;
    Anvil::VirtualCamera* live = nullptr;
};

TEST_F(CameraShakeTest, TheStartKeepsTheCameraAndItsBrain)
{
    EXPECT_EQ(CameraShake::Brain(), brain);
    EXPECT_EQ(CameraShake::CameraTransform(), &brain->GetTransform());
}

TEST_F(CameraShakeTest, AShakeSetsTheLiveCameraNoiseAndEndsAfterItsDuration)
{
    CameraShake::Shake(1.f, 0.3f);
    EXPECT_FLOAT_EQ(Gain(), 0.3f);
    // 0.9 s and then 1.1 s fall either side of the 1 s duration.
    RunFor(0.9);
    EXPECT_FLOAT_EQ(Gain(), 0.3f);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Gain(), 0.f);
}

TEST_F(CameraShakeTest, StoppingIsAtOnceButAnEarlierResetStillFallsDue)
{
    CameraShake::Shake(3.f, 0.3f);
    CameraShake::Shake(0.f, 0.f);
    EXPECT_FLOAT_EQ(Gain(), 0.f);
    RunFor(1.0);
    CameraShake::Shake(10.f, 0.5f); // runs until 11 s, but the first shake's reset comes at 3 s
    // Total time is now 2.9 s, just before the first reset; the next 0.2 s passes 3 s, and that
    // reset clears the second shake too.
    RunFor(1.9);
    EXPECT_FLOAT_EQ(Gain(), 0.5f);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Gain(), 0.f);
}

TEST_F(CameraShakeTest, BrokenNumbersShakeNothingAndNoCameraIsNoFault)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CameraShake::Shake(1.f, nan);
    EXPECT_FLOAT_EQ(Gain(), 0.f);
    CameraShake::Shake(nan, 0.2f);
    // The amplitude is valid, so it is applied at once even though the duration is NaN.
    EXPECT_FLOAT_EQ(Gain(), 0.2f);
    RunFrames(2);
    EXPECT_FLOAT_EQ(Gain(), 0.f) << "a broken duration stops at once";
    Anvil::Object::Destroy(&live->GetGameObject());
    RunFrames(2);
    CameraShake::Shake(1.f, 0.3f);
    // Nothing is asserted here: the call and its 1 s duration only have to run through with no
    // live camera.
    RunFor(1.5);
}

TEST_F(CameraShakeTest, WithoutTheComponentTheMainCameraBrainIsUsed)
{
    Anvil::Object::Destroy(&brain->GetGameObject());
    RunFrames(1);
    EXPECT_EQ(CameraShake::Brain(), nullptr);
    Anvil::CameraBrain& other = MakeMainCamera();
    // gameplayCam outlives the old main camera, so these frames let the new brain pick it up and
    // Gain still reads the live camera.
    RunFrames(2);
    EXPECT_EQ(CameraShake::Brain(), &other);
    CameraShake::Shake(1.f, 0.4f);
    EXPECT_FLOAT_EQ(Gain(), 0.4f);
}
} // namespace
