/*
 * Steps the frame loop and checks how frame time becomes scaled, capped and fixed-step time.
 */
#include "platform/time/Time.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace Anvil;

class TimeTest : public Test::SceneFixture
{
};

TEST_F(TimeTest, ScaledAndUnscaledDeltas)
{
    Time::SetTimeScale(0.5f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), kFrame);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), kFrame * 0.5f);
    EXPECT_NEAR(Time::TimeSinceStart(), kFrame * 0.5, 1e-7);
    EXPECT_EQ(Time::FrameCount(), 1);
}

TEST_F(TimeTest, DeltaIsCappedAtMaximum)
{
    // Zero switches off the constant frame time, so the 2 s passed to RunFrame takes effect.
    Time::SetFixedFrameTime(0);
    FrameLoop::RunFrame(2.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.f / 3.f);
    // The cap applies to the scaled delta alone: unscaled time advances by the full 2 s.
    EXPECT_NEAR(Time::UnscaledTime(), 2.0, 1e-6);
}

TEST_F(TimeTest, FixedStepOwedMatchesScaledTime)
{
    int steps = 0;
    FrameLoop::AddStage(FrameStage::Physics, [&](float) { ++steps; });
    RunFor(1.0); // 60 frames at 1/60 -> 50 steps of 0.02
    EXPECT_EQ(steps, 50);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}
