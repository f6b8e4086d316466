/*
 * Checks a saw that the player drags beside a marked line and lets go, after which it cuts along
 * the line by itself. The distance from the line at release decides whether it engages and how the
 * cut is graded; the end of the path ends the step, and the saw then glides to the next line,
 * waiting first if the plank has to turn. The tests work through scripted drags between world
 * points shown on screen, and read the current line anew each time because it changes with the
 * step. A line must be ready, with the glide over, before the next drag can count.
 */
#include "tools/saw/SawTool.h"

#include "platform/path/PathCreator.h"
#include "tests/tools/PracticeFixture.h"
#include "tools/saw/CutPartDropper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Kiln;
using Anvil::Vector3;

namespace
{
// The practice plank on the bench's edge, its saw on the first of four cut lines (along z, at x
// 0.64 and 0.52, then, once the plank has turned about its middle, 0.64 and 0.52 again on the
// other end); the saw drags along x.
class SawToolTest : public Test::PracticeFixture
{
  protected:
    void SetUp() override
    {
        PracticeFixture::SetUp();
        Piece("Tools/Practice/SawPlank", {0.3f, BenchTop, 0});
        saw = &Tool<SawTool>();
    }
    // World position, so it can be compared with the line and turned into a screen point. Tests
    // that need the blade's place within the saw read the local position instead, which stays the
    // same while the saw moves along the path.
    [[nodiscard]] Vector3 Model() const { return saw->sawModel->GetPosition(); }
    // Follows the saw's current path, so the value changes when the saw takes its next line. Read
    // it after the glide when the offset matters.
    [[nodiscard]] float LineX() const { return saw->path->GetTransform().GetPosition().x; }
    // Drags the blade to aOffset beside the current line and lets go.
    void PlaceAt(float aOffset)
    {
        // Only x changes, as that is the axis the blade is placed along. With the line at 0.64, an
        // offset of -0.03 drags the blade to 0.61.
        const Vector3 from = Model();
        Vector3 to = from;
        to.x = LineX() + aOffset;
        Drag(from, to);
    }
    // Cuts the current line with the blade aOffset beside it; runs until the saw is on its next step.
    void Cut(float aOffset)
    {
        // The 2.2 s cover the cut and the glide to a line on the same end. When the plank turns in
        // between, callers must allow more.
        PlaceAt(aOffset);
        RunFor(2.2);
    }

    SawTool* saw = nullptr;
};

TEST(SawToolColors, TheBladesOffsetFromTheLineGivesTheColour)
{
    struct Case
    {
        float offset;
        int color;
    };
    // Both limits belong to the better colour: exactly 0.01 is still Perfect and exactly 0.02
    // still Near. The side does not matter, as the negative offsets show.
    const std::vector<Case> cases = {{0.f, ArrowIndicator::Perfect},      {0.01f, ArrowIndicator::Perfect},
                                     {-0.0099f, ArrowIndicator::Perfect}, {0.0101f, ArrowIndicator::Near},
                                     {-0.02f, ArrowIndicator::Near},      {0.0201f, ArrowIndicator::Off},
                                     {-0.3f, ArrowIndicator::Off}};
    for (const Case& c : cases)
        EXPECT_EQ(SawTool::ColorForOffset(c.offset), c.color) << c.offset;
}

TEST_F(SawToolTest, TheSawArrivesOnTheLineWithItsBladePutBesideItAlongX)
{
    // Nothing has been dragged yet. The follower is already enabled at this point, so it is the
    // zero speed that keeps the saw in place until a release engages it.
    EXPECT_FALSE(saw->IsPositioning());
    EXPECT_TRUE(saw->CheckForOrientation()) << "the saw lies along z";
    EXPECT_TRUE(saw->sawFollower->IsEnabled());
    EXPECT_FLOAT_EQ(saw->sawFollower->speed, 0.f);
    const Vector3 local = saw->sawModel->GetLocalPosition();
    EXPECT_LE(std::fabs(local.x), SawTool::MaxPlacement + 1e-5f);
    EXPECT_NEAR(local.y, 0.f, 1e-5f);
    EXPECT_NEAR(local.z, 0.f, 1e-5f);
    EXPECT_EQ(Color(), ArrowIndicator::Off) << "a new line starts red";
}

TEST_F(SawToolTest, ReleasesBesideTheLineGradeTheCutAndOutsideTheZoneNothingHappens)
{
    struct Case
    {
        float offset;
        bool engages;
        int color;
        int stepStars; // saved after the step: the running count of perfect steps
    };
    // One line each, in order: the running count only grows on perfect steps.
    const std::vector<Case> cases = {
        {0.004f, true, ArrowIndicator::Perfect, 1},
        {0.015f, true, ArrowIndicator::Near, 1},
        {-0.03f, true, ArrowIndicator::Off, 1},
    };
    // The three cuts share one plank, so their order matters: the first perfect cut makes the
    // count 1, and the Near and Off cuts leave it there. The count would read 2 if a Near cut were
    // taken as perfect.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offset);
        const int before = ended;
        PlaceAt(c.offset);
        EXPECT_EQ(saw->toolActive, c.engages);
        EXPECT_EQ(Color(), c.color);
        // The drag goes through screen points, so the blade lands within 0.002 of the wanted
        // offset and not exactly on it.
        EXPECT_NEAR(Model().x, LineX() + c.offset, 2e-3f);
        // Longer than the wait in Cut(), because the second of these cuts is followed by the
        // plank's turn and the third drag needs its line in place.
        RunFor(2.8);
        EXPECT_EQ(ended, before + 1);
        EXPECT_EQ(SavedStepStars(), c.stepStars);
    }
}

TEST_F(SawToolTest, AReleaseOutsideTheZoneLeavesTheSawWaitingAndScoresNothing)
{
    PlaceAt(0.09f);
    EXPECT_FALSE(saw->toolActive);
    const Vector3 left = Model();
    RunFor(2.0);
    EXPECT_EQ(ended, 0);
    // A step starts when the saw engages, not when it is dragged, so a release outside the zone
    // must raise neither event.
    EXPECT_EQ(started, 0);
    EXPECT_NEAR(glm::length(Model() - left), 0.f, 1e-4f) << "it stays where it was let go";
    // Dragged again onto the line it engages.
    PlaceAt(0.f);
    EXPECT_TRUE(saw->toolActive);
    RunFor(2.2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(SavedStepStars(), 1);
}

TEST_F(SawToolTest, TheEngagedSawCutsAlongThePathByItselfAndIgnoresTheFinger)
{
    PlaceAt(0.f);
    ASSERT_TRUE(saw->toolActive);
    EXPECT_TRUE(saw->CanFinish());
    EXPECT_TRUE(saw->IsCutting());
    EXPECT_TRUE(saw->sparks->ActiveSelf()) << "sawdust flies";
    const Vector3 local = saw->sawModel->GetLocalPosition();
    // A drag across the piece while the saw cuts.
    const Vector3 from = Model();
    // The drag starts right on the blade, where it would take hold if the saw were still waiting
    // to be placed.
    input.Script().Down(OnScreen(from)).MoveTo(OnScreen(from + Vector3(0.1f, 0, 0)), 10).Up();
    RunFor(0.25);
    EXPECT_NEAR(saw->sawFollower->speed, SawTool::CutSpeed, 1e-6f) << "the cut runs at 0.5 units a second";
    RunFor(0.2);
    // The blade's offset inside the saw decides the grade, so it must not shift during the cut.
    // World positions would be no use here, as the whole saw is moving.
    EXPECT_NEAR(glm::length(saw->sawModel->GetLocalPosition() - local), 0.f, 1e-5f);
    EXPECT_EQ(ended, 0);
    RunFor(1.8);
    EXPECT_EQ(ended, 1) << "the end of the path ends the step once";
    EXPECT_FALSE(saw->IsCutting());
    EXPECT_FALSE(saw->sparks->ActiveSelf());
    EXPECT_FALSE(activity->stepsHolder->GetChild(0)->GetGameObject().ActiveSelf())
        << "the finished line's marking is hidden";
    // The saw has moved on to the next line by now, but that line's step does not start until a
    // release engages it.
    EXPECT_EQ(started, 1);
}

TEST_F(SawToolTest, AfterTwoCutsThePlankTurnsAndTheSawWaitsForItBeforeMovingOn)
{
    const Anvil::Transform* plank = piece->GetTransform().Find("Plank");
    Cut(0.f);
    EXPECT_NEAR(plank->GetEulerAngles().y, 0.f, 1e-3f) << "one cut: no turn";
    PlaceAt(0.f);
    // Runs frame by frame to catch the moment the second step ends. The fixed wait in Cut() would
    // go on into the turn, and the 0.3 s below would no longer be measured from its start.
    while (ended < 2)
        RunFrames(1);
    RunFor(0.3);
    const float turning = plank->GetEulerAngles().y;
    EXPECT_GT(turning, 1.f) << "the second cut turns the plank";
    EXPECT_LT(turning, 179.f);
    EXPECT_TRUE(saw->IsPositioning()) << "the saw waits while it turns";
    RunFor(2.0);
    EXPECT_NEAR(plank->GetEulerAngles().y, 180.f, 0.5f);
    EXPECT_FALSE(saw->IsPositioning());
    // After half a turn the far end lies where the near end was, so the third line has the same x
    // as the first.
    EXPECT_NEAR(LineX(), 0.64f, 1e-3f) << "the other end's first line is now over the edge";
}

TEST_F(SawToolTest, FourCutsLeaveFourLinesOnThePieceAndDropFourOffcutsThatComeToRest)
{
    for (int i = 0; i < 4; ++i)
        Cut(0.f), RunFor(0.6);
    EXPECT_EQ(ended, 4);
    EXPECT_FALSE(activity->GetGameObject().ActiveSelf()) << "four lines end the activity";
    EXPECT_EQ(SavedStepStars(), 0) << "graded, the work object then took the grades";
    const Anvil::Transform* trails = piece->GetTransform().Find("Plank/Trails");
    ASSERT_TRUE(trails);
    EXPECT_EQ(trails->GetChildCount(), 4) << "one baked cut line per step, turned with the plank";
    RunFor(4.0);
    // The lookup by plain name finds direct children of the piece, whereas the trails above needed
    // the path through the plank. Finding a slice here therefore shows that it has left the plank.
    for (const char* name : {"Slice1", "Slice2", "Slice3", "Slice4"})
    {
        const Anvil::Transform* slice = piece->GetTransform().Find(name);
        ASSERT_TRUE(slice) << name << " moved under the work object";
        const auto* part = slice->GetGameObject().GetComponent<CutPartDropper>();
        EXPECT_EQ(part->GetState(), CutPartDropper::State::Resting) << name;
        EXPECT_GT(slice->GetPosition().y, -0.05f) << name << " lies on the floor";
        EXPECT_LT(slice->GetPosition().y, BenchTop) << name << " fell off the bench's edge";
    }
}

TEST_F(SawToolTest, AReleaseWhileTheSawGlidesToItsNextLineIsIgnored)
{
    PlaceAt(0.f);
    // Stops on the very frame the step ends, so the drag below begins with the glide and not after
    // it.
    while (ended == 0)
        RunFrames(1);
    EXPECT_TRUE(saw->IsPositioning());
    // Straight away, onto where the next line will be: the saw must not engage mid-glide.
    const Vector3 from = Model();
    Vector3 to = from;
    to.x = LineX();
    input.Script().Down(OnScreen(from)).MoveTo(OnScreen(to), 6).Wait(4).Up();
    // The script takes 6 frames to move and 4 to wait, plus the press and the lift, so 14 frames
    // play it to its end.
    RunFrames(14);
    EXPECT_FALSE(saw->toolActive);
    RunFor(2.0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(saw->IsPositioning());
}

TEST_F(SawToolTest, TheFingerIsIgnoredWhileTheTouchStickIsOff)
{
    stick->SetEnable(false);
    const Vector3 before = Model();
    PlaceAt(0.f);
    EXPECT_NEAR(glm::length(Model() - before), 0.f, 1e-5f);
    EXPECT_FALSE(saw->toolActive);
    stick->SetEnable(true);
    // The same drag is repeated with the stick on, which shows that the first one failed because
    // of the stick and not because of where it went.
    PlaceAt(0.f);
    EXPECT_TRUE(saw->toolActive);
}
} // namespace
