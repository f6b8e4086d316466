/*
 * Checks a welding torch that works while a finger is held: how far the stick is pushed picks the
 * band, time in the good band rates the seam, and the seam's end finishes the step. The rules are
 * tested as plain calls, the rest on a practice frame with scripted touches. To reach the end
 * without welding a whole seam, tests put the follower's distance beyond it and let a few frames
 * run.
 */
#include "tools/welding/WeldTool.h"

#include "tests/platform/path/PathTestSupport.h"
#include "tests/tools/BenchTopFixture.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/PathFollower.h"
#include "tools/welding/RandomSvarka.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Kiln;

namespace
{
TEST(WeldToolRules, HeldTimeInTheGoodBandRatesTheSeam)
{
    struct Case
    {
        float good, overall;
        int stars;
    };
    // Both limits are inclusive: 0.7 earns three stars and 0.5 two. NaN fails every comparison, so
    // it must end in the lowest rating.
    const Case cases[] = {
        {0.7f, 1.f, 3},  {1.f, 1.f, 3}, {0.69f, 1.f, 2}, {0.5f, 1.f, 2},
        {0.49f, 1.f, 1}, {0.f, 1.f, 1}, {0.f, 0.f, 1}, // nothing held: one star, no division by zero
        {1.f, 0.f, 1},   {NAN, 1.f, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeldTool::StarsFor(c.good, c.overall), c.stars) << c.good << " of " << c.overall;
}

TEST(WeldToolRules, DeflectionPicksTheBand)
{
    struct Case
    {
        float deflection;
        int color;
    };
    // Too little deflection is Off, up to and including 0.3, but too much is only Near, from 0.95
    // at the latest.
    const Case cases[] = {{0.f, ArrowIndicator::Off},      {0.2f, ArrowIndicator::Off},
                          {0.3f, ArrowIndicator::Off},     {0.31f, ArrowIndicator::Perfect},
                          {0.5f, ArrowIndicator::Perfect}, {0.94f, ArrowIndicator::Perfect},
                          {0.95f, ArrowIndicator::Near},   {1.f, ArrowIndicator::Near}};
    for (const Case& c : cases)
        EXPECT_EQ(WeldTool::BandColor(c.deflection), c.color) << c.deflection;
}

TEST(WeldToolRules, ABeadLiesOnItsSideSpunAboutItsAxis)
{
    // The bead's long axis is its local y, which must end along x whatever the draw. A random turn
    // about that axis leaves it in place, so it shows up here only if applied about the wrong one;
    // twenty draws make a lucky pass unlikely.
    for (int i = 0; i < 20; ++i)
        Anvil::Test::ExpectNearVector(RandomSvarka::RandomSpin() * Anvil::Vector3(0, 1, 0), {1, 0, 0}, 1e-4f);
}

class WeldToolTest : public Test::BenchTopFixture<WeldTool>
{
  protected:
    void SetUp() override
    {
        BenchTopFixture::SetUp();
        Begin("Tools/Practice/Frame");
    }
    [[nodiscard]] bool SparksShown() const { return tool->sparks->ActiveSelf(); }
};

TEST_F(WeldToolTest, ReadyOnTheFirstSeamWithTheTimerOfTheFixedStep)
{
    EXPECT_TRUE(tool->toolActive);
    EXPECT_FALSE(tool->ToolPressed());
    EXPECT_FALSE(SparksShown());
    EXPECT_FLOAT_EQ(tool->WeldTimerTreshold(), Anvil::Time::FixedDeltaTime());
    EXPECT_TRUE(tool->weldFollower->IsEnabled());
    EXPECT_FLOAT_EQ(tool->weldFollower->speed, 0.f);
}

TEST_F(WeldToolTest, APressShowsTheSparksAndTheLiftHidesThemAndStopsTheTorch)
{
    input.Script().Down({400, 400});
    RunFrames(3);
    EXPECT_TRUE(tool->ToolPressed());
    EXPECT_TRUE(SparksShown());
    input.Script().Up();
    RunFrames(2);
    EXPECT_FALSE(tool->ToolPressed());
    EXPECT_FALSE(SparksShown());
    EXPECT_FLOAT_EQ(tool->weldFollower->speed, 0.f);
}

TEST_F(WeldToolTest, AFingerDownBeforeTheTorchIsReadyWeldsNothingUntilPressedAgain)
{
    // Through a seam's end, with the finger held: the next seam's torch is ready with the finger down.
    tool->weldFollower->distanceTravelled = 10.f;
    // The distance is already past the end, so this press finishes the seam, and 0.8 s leaves time
    // for the next torch to become ready under the same finger.
    input.Script().Down({400, 400});
    RunFor(0.8);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(tool->toolActive);
    EXPECT_FALSE(tool->ToolPressed());
    EXPECT_FALSE(SparksShown());
    // The frame with the finger up is what makes the second touch a new press.
    input.Script().Up().Wait(1).Down({400, 400});
    RunFrames(4);
    EXPECT_TRUE(tool->ToolPressed());
    EXPECT_TRUE(SparksShown());
}

TEST_F(WeldToolTest, TheEndOfTheSeamEndsTheStepOnceAndStopsTheShake)
{
    input.Script().Down({400, 400});
    RunFrames(3);
    // Set only after the press has taken hold, so the step ends with the torch in use and the
    // sparks showing.
    tool->weldFollower->distanceTravelled = 10.f;
    RunFrames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(tool->toolActive);
    EXPECT_FALSE(SparksShown());
    EXPECT_EQ(SavedStepStars(), 1) << "no held time in the good band: one star";
    // The held time is cleared with the step; otherwise the next seam's rating would include this
    // one's.
    EXPECT_FLOAT_EQ(tool->OverallTime(), 0.f);
    RunFor(0.3);
    EXPECT_EQ(ended, 1);
}

TEST_F(WeldToolTest, WhileTheStickIsOffTheTorchStandsStill)
{
    input.Script().Down({400, 400});
    RunFrames(3);
    // Given by hand so that the torch is surely moving. The zero read below then comes from the
    // stick going off.
    tool->weldFollower->speed = 0.05f;
    stick->SetEnable(false);
    RunFrames(2);
    EXPECT_FLOAT_EQ(tool->weldFollower->speed, 0.f);
    EXPECT_FALSE(SparksShown());
}

TEST_F(WeldToolTest, ABeadIsLeftUnderTheWorkObjectAtTheTorchScaled)
{
    tool->CreateWeld(2.f);
    Anvil::Transform* bead = nullptr;
    // The new bead is recognised by its component, since the piece has other children as well.
    for (int i = 0; i < piece->GetTransform().GetChildCount(); ++i)
        if (piece->GetTransform().GetChild(i)->GetGameObject().GetComponent<RandomSvarka>())
            bead = piece->GetTransform().GetChild(i);
    ASSERT_TRUE(bead) << "the bead is a child of the work object";
    Anvil::Test::ExpectNearVector(bead->GetPosition(), tool->weldModel->GetPosition(), 1e-4f);
    EXPECT_NEAR(bead->GetLocalScale().y, 2.f, 1e-4f);
}
} // namespace
