/*
 * Checks a jigsaw that cuts along a curve while the player holds a finger down and steers its
 * blade against a drift. The first test calls the rating rule directly; the others put a practice
 * board on the bench and either call the tool's own checks by hand or drive it with scripted
 * touches. The blade's angle sets the colour, the speed given to the path follower and the aligned
 * time, and that time's share of the whole becomes the stars at the path's end. Scripted touches
 * act only as frames run, so frames must pass before a result is read.
 */
#include "tools/saw/JigSawTool.h"

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "tests/tools/PracticeFixture.h"
#include "tools/base/TrailController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Kiln;
using Anvil::Vector3;

namespace
{
// The practice board with three curved cuts, its jigsaw ready on the first.
class JigSawToolTest : public Test::PracticeFixture
{
  protected:
    void SetUp() override
    {
        PracticeFixture::SetUp();
        Piece("Tools/Practice/JigsawBoard", {-0.05f, BenchTop, 0});
        jig = &Tool<JigSawTool>();
    }
    // Turns the blade to aYaw degrees off the cut.
    void SetYaw(float aYaw) const { jig->sawModel->SetLocalEulerAngles({0, aYaw, 0}); }
    [[nodiscard]] float Yaw() const
    {
        return Anvil::Math::DeltaAngle(0.f, jig->sawModel->GetLocalEulerAngles().y);
    }
    // One frame has to be enough for the press to reach the tool, as callers read toolActive or
    // the follower's speed straight after.
    void Press()
    {
        input.Script().Down({400, 500});
        RunFrames(1);
    }
    void Release()
    {
        input.Script().Up();
        RunFrames(2);
    }

    JigSawTool* jig = nullptr;
};

TEST(JigSawToolRating, TheShareOfTimeAlignedRatesTheStep)
{
    struct Case
    {
        float aligned;
        float overall;
        int stars;
    };
    // Two stars start at 0.5 inclusive, and three start somewhere above 4 / 7 = 0.571 and no
    // higher than 5 / 7 = 0.714. Dividing 1 by 0 would give infinity, which passes a lower bound,
    // so a zero overall time needs its own answer.
    const std::vector<Case> cases = {
        {5.f, 7.f, 3},  // 0.71
        {7.f, 7.f, 3},  //
        {4.f, 7.f, 2},  // 0.57
        {3.5f, 7.f, 2}, // 0.5 exactly
        {3.4f, 7.f, 1}, // 0.49
        {0.f, 7.f, 1},  //
        {0.f, 0.f, 1},  // no time held: never aligned, not 0 / 0
        {1.f, 0.f, 1},  //
        {std::numeric_limits<float>::quiet_NaN(), 2.f, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JigSawTool::Rating(c.aligned, c.overall), c.stars) << c.aligned << " of " << c.overall;
}

TEST_F(JigSawToolTest, TheBladesAngleToTheCutSetsColourSpeedAndTheAlignedTime)
{
    struct Case
    {
        float yaw;
        int color;
        bool aligned;
    };
    // The cosines place the limits: 12 degrees gives 0.978 and is already Near, 18 gives 0.951 and
    // is still Near, 19 gives 0.946 and is Off. A blade turned right round has cosine -1, so the
    // sign must count: taken without it, 180 degrees would pass as perfect.
    const std::vector<Case> cases = {
        {0.f, ArrowIndicator::Perfect, true}, {11.f, ArrowIndicator::Perfect, true}, // cos 11 = 0.982
        {-12.f, ArrowIndicator::Near, false}, {18.f, ArrowIndicator::Near, false},
        {-19.f, ArrowIndicator::Off, false},  {90.f, ArrowIndicator::Off, false},
        {180.f, ArrowIndicator::Off, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.yaw);
        // Set again for each case, because the check before it has either raised the speed or
        // dropped it to the base.
        jig->moveSpeed = 0.3f;
        SetYaw(c.yaw);
        const float aligned = jig->EvaluateTime();
        const float overall = jig->OverallTime();
        jig->CheckArrow();
        // No frame runs between the check and this read, so it is the same time step the check
        // added to its totals.
        const float dt = Anvil::Time::DeltaTime();
        EXPECT_EQ(Color(), c.color);
        EXPECT_EQ(jig->WithinZone(), c.aligned);
        EXPECT_NEAR(jig->OverallTime(), overall + dt, 1e-6f);
        EXPECT_NEAR(jig->EvaluateTime(), aligned + (c.aligned ? dt : 0.f), 1e-6f);
        // Near is treated like Off here: only a Perfect angle gains speed, and anything else falls
        // back to the base speed at once rather than slowing down by degrees.
        EXPECT_NEAR(jig->moveSpeed, c.aligned ? 0.3f + dt * JigSawTool::SpeedGain : JigSawTool::BaseMoveSpeed,
                    1e-6f);
        EXPECT_NEAR(jig->sawFollower->speed, jig->moveSpeed, 1e-6f);
    }
}

TEST_F(JigSawToolTest, TheDriftSwellsToFortyDegreesASecondAndNeverTurnsBack)
{
    jig->moveSpeed = JigSawTool::BaseMoveSpeed;
    struct Case
    {
        float time;
        float rate;
    };
    // 2 x PingPong(0.1 x 10 x t, 20).
    const std::vector<Case> cases = {{0.f, 0.f},   {5.f, 10.f}, {20.f, 40.f},
                                     {30.f, 20.f}, {40.f, 0.f}, {45.f, 10.f}};
    // At 5 s the ping-pong value is 5 and the rate 10; at 30 s it has come back from 20 to 10, so
    // the rate is 20; at 45 s a new swell has begun and the rate is 10 again.
    for (const Case& c : cases)
        EXPECT_NEAR(jig->DriftRateAt(c.time), c.rate, 1e-3f) << c.time;
    // One swell lasts 40 s, so 100 s covers two and a half of them, and the 0.37 s step samples
    // between the round times of the table.
    for (float t = 0.f; t < 100.f; t += 0.37f)
        EXPECT_GE(jig->DriftRateAt(t), 0.f);
}

TEST_F(JigSawToolTest, HoldingCutsAlongTheCurveReleasingStopsAtOnceAndPressingResumes)
{
    jig->angleSpeed = 0.f; // no steering: the drift alone turns the blade
    Press();
    EXPECT_TRUE(jig->toolActive);
    EXPECT_TRUE(jig->sparks->ActiveSelf());
    RunFor(0.6);
    const float cut = jig->sawFollower->distanceTravelled;
    EXPECT_GT(cut, 0.04f);
    Release();
    EXPECT_FALSE(jig->toolActive);
    EXPECT_FALSE(jig->sparks->ActiveSelf());
    EXPECT_FLOAT_EQ(jig->sawFollower->speed, 0.f);
    const float stopped = jig->sawFollower->distanceTravelled;
    RunFor(1.0);
    EXPECT_FLOAT_EQ(jig->sawFollower->distanceTravelled, stopped) << "released, it stays where it is";
    // The cosine of 45 degrees is 0.707, far below the aligned range, so from here the hold adds
    // to the overall time but not to the aligned time.
    SetYaw(45.f); // well off the cut: the next held frame drops the speed back
    Press();
    RunFrames(2);
    EXPECT_NEAR(jig->moveSpeed, JigSawTool::BaseMoveSpeed, 1e-6f);
    EXPECT_GT(jig->sawFollower->distanceTravelled, stopped) << "it resumes from where it stopped";
    RunFor(5.0);
    EXPECT_EQ(ended, 1) << "the end of the path ends the step while held";
    EXPECT_FALSE(jig->toolActive);
    EXPECT_EQ(SavedStepStars(), 1) << "rated from the time aligned: mostly off";
    // The finger is still down when the path ends. Lifting it afterwards must not end a second
    // step.
    Release();
    RunFor(1.0);
    EXPECT_EQ(ended, 1);
    const Anvil::Transform* trails = piece->GetTransform().Find("Trails");
    EXPECT_EQ(trails->GetChildCount(), 1) << "the cut line is baked onto the piece";
}

TEST_F(JigSawToolTest, TheGainedSpeedIsHeldAndASpeedThatIsNotANumberStartsAgain)
{
    SetYaw(0.f);
    // Starting just under the limit makes the gain reach it early, so nearly all of the 600 checks
    // test that the speed stays there.
    jig->moveSpeed = JigSawTool::MaxMoveSpeed - 0.001f;
    for (int i = 0; i < 600; ++i)
        jig->CheckArrow(); // ten seconds aligned
    EXPECT_FLOAT_EQ(jig->moveSpeed, JigSawTool::MaxMoveSpeed);
    // A clamp made of comparisons lets NaN through, since each comparison with it is false. The
    // blade is aligned here, yet the frame that meets the NaN must give exactly the base speed,
    // with no gain added.
    jig->moveSpeed = std::numeric_limits<float>::quiet_NaN();
    Press();
    EXPECT_FLOAT_EQ(jig->sawFollower->speed, JigSawTool::BaseMoveSpeed);
    // For infinity the test accepts any finite speed up to the limit, so falling back to the base
    // and clamping to the maximum both pass.
    jig->moveSpeed = std::numeric_limits<float>::infinity();
    RunFrames(1);
    EXPECT_TRUE(std::isfinite(jig->sawFollower->speed));
    EXPECT_LE(jig->sawFollower->speed, JigSawTool::MaxMoveSpeed);
}

TEST_F(JigSawToolTest, ASteeringRateThatIsNotANumberLeavesTheBladeWhole)
{
    for (const float rate : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        jig->angleSpeed = rate;
        input.Script().Down({400, 500}).MoveTo({600, 500}, 4); // the stick pushed hard right
        RunFrames(10);
        // The rotation builds on its own last value, so a single NaN in it would stay for good.
        // All four parts are checked, and the second rate runs on the same blade as the first.
        const Anvil::Quaternion q = jig->sawModel->GetLocalRotation();
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
        EXPECT_TRUE(std::isfinite(Yaw()));
        Release();
    }
}

TEST_F(JigSawToolTest, AJigsawHeldWhenTheStickGoesOffHaltsAndItsStepCanStillEnd)
{
    jig->angleSpeed = 0.f;
    Press();
    RunFor(0.5);
    ASSERT_TRUE(jig->toolActive);
    stick->SetEnable(false); // the settings panel opens under the finger
    RunFrames(2);
    const float halted = jig->sawFollower->distanceTravelled;
    EXPECT_FLOAT_EQ(jig->sawFollower->speed, 0.f);
    EXPECT_FALSE(jig->sparks->ActiveSelf());
    input.Script().Up(); // the finger lifts while the stick is off
    RunFor(1.0);
    EXPECT_FLOAT_EQ(jig->sawFollower->distanceTravelled, halted) << "it does not cut on by itself";
    // The lift happened while the stick was off, so the tool learns of it only now. Without that
    // late release it would still count as held, and the next press would not be a new one.
    stick->SetEnable(true);
    RunFrames(2);
    EXPECT_FALSE(jig->toolActive) << "the release missed while the stick was off arrives";
    Press();
    RunFor(6.0);
    EXPECT_EQ(ended, 1);
}

TEST_F(JigSawToolTest, NothingHappensOutsideGamePlay)
{
    game->SetGameState(GameManager::GameStates::Paused);
    Press();
    RunFor(0.5);
    EXPECT_FALSE(jig->toolActive);
    EXPECT_FLOAT_EQ(jig->sawFollower->distanceTravelled, 0.f);
}
} // namespace
