/*
 * Checks the bending tool on two levels. The first tests call its static rules directly: the
 * colour for an aim, the colour for a distance from the zone, and the turn of the target by the
 * stick. The others run the whole tool on a bench with a practice piece, using scripted presses,
 * and look at how the bender meets a pivot and what a release does. A release counts only inside
 * the zone, and its score comes after a settling time, so those tests must let time pass before
 * they look at the result.
 */
#include "tools/bending/BenderTool.h"

#include "tests/platform/path/PathTestSupport.h"
#include "tests/tools/BenchTopFixture.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/PathFollower.h"
#include "tools/bending/BendingPivot.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Kiln;
using Anvil::Vector3;

namespace
{
TEST(BenderToolRules, HeldAimPicksTheColourInsideTheZone)
{
    // Cosines of 17 and 19 degrees, about 0.956 and 0.946, which lie on either side of the limit
    // between Perfect and Near.
    const float near18 = std::cos(17.f * Anvil::Math::Deg2Rad);
    const float off19 = std::cos(19.f * Anvil::Math::Deg2Rad);
    struct Case
    {
        bool within;
        Vector3 axis;
        int color;
    };
    // The x part is the sine belonging to the cosine in z, so each tilted axis keeps unit length.
    // Outside the zone even an exact aim gives Off.
    const Case cases[] = {
        {true, {0, 0, 1}, ArrowIndicator::Perfect},
        {true, {std::sqrt(1 - near18 * near18), 0, near18}, ArrowIndicator::Perfect},
        {true, {std::sqrt(1 - off19 * off19), 0, off19}, ArrowIndicator::Near},
        {true, {1, 0, 0}, ArrowIndicator::Near},
        {false, {0, 0, 1}, ArrowIndicator::Off},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BenderTool::AimColor(c.within, c.axis, {0, 0, 1}), c.color) << c.axis.x << " " << c.within;
}

TEST(BenderToolRules, ZoneDistancePaintsCloseAsOffAndFarAsPerfect)
{
    // The limits belong to the lower band: 0.1 is still Off and 0.3 is still Near, while 0.31 is
    // already Perfect.
    const std::pair<float, int> cases[] = {{0.f, ArrowIndicator::Off},
                                           {0.1f, ArrowIndicator::Off},
                                           {0.2f, ArrowIndicator::Near},
                                           {0.3f, ArrowIndicator::Near},
                                           {0.31f, ArrowIndicator::Perfect}};
    for (const auto& [distance, color] : cases)
        EXPECT_EQ(BenderTool::ZoneColor(distance), color) << distance;
}

TEST(BenderToolRules, TheStickTurnsTheTargetTheNegativeWayAndNothingOnABrokenValue)
{
    const Anvil::Quaternion level = Anvil::Math::Identity();
    // The angle is minus stick times speed: 1 * 2 gives -2 degrees, which reads as 358, and -0.5 *
    // 2 gives +1.
    const Anvil::Quaternion right = BenderTool::Turn(level, level, 1.f, 2.f);
    EXPECT_NEAR(Anvil::Math::ToEuler(right).y, 358.f, 1e-3f) << "pushed right: -2 degrees about y";
    const Anvil::Quaternion left = BenderTool::Turn(level, level, -0.5f, 2.f);
    EXPECT_NEAR(Anvil::Math::ToEuler(left).y, 1.f, 1e-3f);
    for (float broken : {NAN, INFINITY})
    {
        const Anvil::Quaternion q = BenderTool::Turn(level, level, broken, 2.f);
        EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.y));
        EXPECT_NEAR(std::abs(q.w), 1.f, 1e-6f);
    }
    // Thousands of frames of turning stay a unit rotation.
    Anvil::Quaternion q = level;
    for (int i = 0; i < 100000; ++i)
        q = BenderTool::Turn(q, level, 1.f, 1.f);
    EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
}

class BenderToolTest : public Test::BenchTopFixture<BenderTool>
{
  protected:
    void SetUp() override
    {
        BenchTopFixture::SetUp();
        Begin("Tools/Practice/Bracket");
    }
    // aName must exist on the piece, because the result is dereferenced.
    Anvil::Transform& Pivot(const char* aName) const { return *piece->GetTransform().Find(aName); }
};

TEST_F(BenderToolTest, OnTheWayTheBenderMeetsThePivotAndFacesAlongIt)
{
    EXPECT_EQ(tool->bendPivot.Get(), &Pivot("PivotRight"));
    EXPECT_TRUE(tool->benderFollower->IsEnabled());
    Anvil::Test::ExpectNearVector(tool->benderModel->Forward(), {1, 0, 0}, 1e-3f);
    // A w of 1 or -1 is the identity rotation, so the head has not been turned.
    EXPECT_NEAR(std::abs(tool->benderModel->GetChild(0)->GetLocalRotation().w), 1.f, 1e-5f)
        << "not turned over";
}

TEST_F(BenderToolTest, AnInvertedPivotIsFacedFromTheOtherSideWithTheHeadTurnedOver)
{
    Pivot("PivotRight").GetGameObject().GetComponent<BendingPivot>()->IsInverted = true;
    // The pivot was already met when the flag changed, so the path has to be updated by hand for
    // the bender to face it anew.
    tool->UpdateToolPath();
    Anvil::Test::ExpectNearVector(tool->benderModel->Forward(), {-1, 0, 0}, 1e-3f);
    Anvil::Test::ExpectNearVector(tool->benderModel->GetChild(0)->GetLocalRotation() * Vector3(0, 1, 0),
                                  {0, -1, 0}, 1e-4f);
}

TEST_F(BenderToolTest, AReleaseOutsideTheZoneKeepsTheBendAndEndsNothing)
{
    input.Script().Down({400, 400});
    RunFrames(2);
    EXPECT_TRUE(tool->toolActive);
    Pivot("PivotRight").SetLocalRotation(Anvil::Math::Euler(0, 40, 0));
    // Take the bender out of the zone.
    tool->benderFollower->SetEnabled(false);
    tool->benderFollower->GetTransform().SetPosition({5, 0, 5});
    RunFrames(3);
    input.Script().Up();
    // Longer than the settling time that the next test waits out, so a late end of the step would
    // show up here.
    RunFor(1.0);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(tool->toolActive);
}

TEST_F(BenderToolTest, AReleaseInTheZoneScoresTheColourShownWhileHeldOnceSettled)
{
    input.Script().Down({400, 400});
    RunFrames(4);
    // The aim is 90 degrees off, which inside the zone gives Near and not Off.
    EXPECT_EQ(tool->arrowIndicator->lastColorIndex, ArrowIndicator::Near) << "pointing along +x, not +z";
    input.Script().Up();
    RunFrames(2);
    EXPECT_TRUE(tool->Settling());
    // Presses while the bender settles do nothing.
    input.Script().Down({400, 400}).Wait(2).Up();
    RunFor(0.8);
    // Exactly one end, although a second press and release came while the bender was settling.
    EXPECT_EQ(ended, 1);
    // Near adds no perfect step, so the saved count stays at 0.
    EXPECT_EQ(SavedStepStars(), 0) << "scored from the yellow shown, not from the zone's distance rule";
    EXPECT_EQ(tool->bendPivot.Get(), &Pivot("PivotLeft")) << "moved on and met the next pivot";
}
} // namespace
