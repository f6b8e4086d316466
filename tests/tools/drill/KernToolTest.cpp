/*
 * Checks the punch from aiming to the mark it leaves. The punch arrives a little off its target, a
 * drag moves it together with a pointer on the bar, and letting go near enough to the target
 * scores at once and starts a timed strike. That strike plunges, leaves a mark, returns and then
 * ends the step. The tests aim through scripted drags and follow the strike by running set spans
 * of time, so the order of those spans matters.
 */
#include "tools/drill/KernTool.h"

#include "platform/path/PathCreator.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/tools/PracticeFixture.h"
#include "tools/drill/TragetPointer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Kiln;
using Anvil::Vector3;

namespace
{
// The practice steel bar with three marks to punch; the punch ready over the first, put off to one
// side at random.
class KernToolTest : public Test::PracticeFixture
{
  protected:
    void SetUp() override
    {
        PracticeFixture::SetUp();
        Piece("Tools/Practice/PunchBar", {-0.2f, BenchTop, 0.05f});
        punch = &Tool<KernTool>();
    }
    // The current mark's centre on the bar's top.
    [[nodiscard]] Vector3 Mark() const { return punch->path->GetTransform().Find("Zone")->GetPosition(); }
    // Presses on the bar straight below the punch, drags the pointer mark to aOffset beside the mark
    // (along x) and lets go.
    void AimAt(float aOffset)
    {
        // The finger goes down at the punch's x and z but at the height of the bar's top, because
        // the drag is planned on that surface. The drag then ends at the mark shifted by aOffset.
        const Vector3 model = punch->kernModel->GetPosition();
        Drag({model.x, Mark().y, model.z}, Mark() + Vector3(aOffset, 0, 0), 14, 8);
    }
    [[nodiscard]] bool PointerShown() const { return punch->targetPointer->GetGameObject().ActiveSelf(); }
    // Counts only marks attached to the bar, which also shows that a strike leaves its mark on the
    // piece.
    [[nodiscard]] int Marks() const
    {
        int n = 0;
        for (const Anvil::Transform* child : piece->GetTransform().Find("Bar")->Children())
            n += child->GetGameObject().GetName() == "PunchMark(Clone)" ? 1 : 0;
        return n;
    }

    KernTool* punch = nullptr;
};

TEST(KernToolColors, ThePointersDistanceFromTheMarkGivesTheColour)
{
    struct Case
    {
        float distance;
        int color;
    };
    // The limits are inclusive: 0.02 is still Perfect and 0.05 still Near, while 0.0501 is Off.
    const std::vector<Case> cases = {{0.f, ArrowIndicator::Perfect},  {0.02f, ArrowIndicator::Perfect},
                                     {0.0201f, ArrowIndicator::Near}, {0.03f, ArrowIndicator::Near},
                                     {0.05f, ArrowIndicator::Near},   {0.0501f, ArrowIndicator::Off}};
    for (const Case& c : cases)
        EXPECT_EQ(KernTool::ColorForDistance(c.distance), c.color) << c.distance;
}

TEST_F(KernToolTest, ThePunchArrivesOffTheMarkAndThePointerMarkFollowsTheFinger)
{
    const Vector3 local = punch->kernModel->GetLocalPosition();
    // The start position is random, so only its bounds can be checked. The small margin absorbs
    // float rounding.
    EXPECT_LE(std::fabs(local.x), KernTool::MaxPlacement + 1e-5f);
    EXPECT_LE(std::fabs(local.y), KernTool::MaxPlacement + 1e-5f);
    EXPECT_FLOAT_EQ(local.z, 0.f);
    EXPECT_FALSE(PointerShown());
    const Vector3 model = punch->kernModel->GetPosition();
    input.Script().Down(OnScreen({model.x, Mark().y, model.z})).MoveTo(OnScreen(Mark()), 10);
    // The move takes 10 frames, so after 14 the finger has arrived and is still down, which is
    // when the pointer is shown.
    RunFrames(14);
    EXPECT_TRUE(PointerShown()) << "shown while the finger is down";
    const Vector3 pointer = punch->targetPointer->GetTransform().GetPosition();
    EXPECT_NEAR(glm::length(pointer - Mark()), 0.f, 2e-3f) << "straight below the punch, on the bar";
    EXPECT_NEAR(punch->kernModel->GetPosition().y, punch->kernFollower->GetTransform().GetPosition().y, 1e-5f)
        << "at the follower's height";
    input.Script().Up();
    RunFrames(2);
}

TEST_F(KernToolTest, ReleasesByTheMarkScoreAtOnceAndOutsideTheZoneNothingHappens)
{
    struct Case
    {
        float offset;
        bool strikes;
        int color;
        int stepStars;
    };
    // The first case misses the zone and uses up no mark. The other three strike once each, which
    // matches the bar's three marks and finishes the activity.
    const std::vector<Case> cases = {
        {0.12f, false, ArrowIndicator::Off, 0}, // outside the zone: the pointer stays, nothing is scored
        {0.f, true, ArrowIndicator::Perfect, 1},
        {0.03f, true, ArrowIndicator::Near, 1},
        {-0.06f, true, ArrowIndicator::Off, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offset);
        const int before = ended;
        AimAt(c.offset);
        EXPECT_EQ(punch->toolActive, c.strikes);
        EXPECT_EQ(SavedStepStars(), c.stepStars) << "scored on release";
        EXPECT_EQ(PointerShown(), !c.strikes) << "hidden by a strike, left where it was otherwise";
        if (c.strikes)
        {
            EXPECT_EQ(Color(), c.color);
        }
        // Long enough for a strike and its return, so the next case starts with the punch ready
        // again.
        RunFor(1.5);
        EXPECT_EQ(ended, before + (c.strikes ? 1 : 0));
    }
    EXPECT_FALSE(activity->GetGameObject().ActiveSelf());
    EXPECT_EQ(Marks(), 3) << "each strike leaves its mark on the bar";
}

TEST_F(KernToolTest, TheStrikeHitsPlungesBuzzesAndReturnsThenTheStepEndsOnce)
{
    AimAt(0.f);
    ASSERT_TRUE(punch->toolActive);
    EXPECT_TRUE(punch->kernAnim->IsInState(KernTool::HitState));
    // The waits add up from the release: 0.1 s is before the plunge, 0.25 s during it, 0.45 s
    // after the bite, 0.55 s in the return and 1.15 s after the end. Changing one wait shifts each
    // check that follows it.
    RunFor(0.1);
    EXPECT_FLOAT_EQ(punch->kernFollower->speed, 0.f);
    RunFor(0.15);
    EXPECT_FLOAT_EQ(punch->kernFollower->speed, KernTool::PlungeSpeed) << "the plunge from 0.2 s";
    EXPECT_EQ(Marks(), 0);
    RunFor(0.2);
    EXPECT_EQ(Marks(), 1) << "the tip bites at 0.4 s";
    RunFor(0.1);
    EXPECT_FALSE(punch->toolActive) << "the return begins at 0.5 s";
    EXPECT_EQ(ended, 0);
    RunFor(0.6);
    EXPECT_EQ(ended, 1);
    // One strike raises the start event once.
    EXPECT_EQ(started, 1);
}

TEST_F(KernToolTest, ADragDuringTheStrikeMovesThePunchButCannotStrikeAgain)
{
    AimAt(0.f);
    ASSERT_TRUE(punch->toolActive);
    // Read after the strike has begun, so that the new drag starts below the punch's present
    // position.
    const Vector3 before = punch->kernModel->GetPosition();
    // The whole gesture, including the release, fits within the 14 frames that follow.
    input.Script()
        .Down(OnScreen({before.x, Mark().y, before.z}))
        .MoveTo(OnScreen(Mark() + Vector3(0.04f, 0, 0)), 8)
        .Wait(2)
        .Up();
    RunFrames(14);
    EXPECT_GT(glm::length(punch->kernModel->GetPosition() - before), 0.02f) << "the drag moves it";
    // The second release is 0.04 from the mark, close enough to strike if the punch were idle. The
    // counts of one below show that it was ignored.
    RunFor(1.5);
    EXPECT_EQ(ended, 1) << "one step, one end";
    EXPECT_EQ(SavedStepStars(), 1);
    EXPECT_EQ(Marks(), 1);
}
} // namespace
