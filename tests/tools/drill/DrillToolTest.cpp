/*
 * Checks the drill from press to scored hole. A press drives the bit along its path; letting go
 * inside the zone scores the hole, glides the drill back and ends the step, while letting go
 * earlier only backs the bit out. The tests act through scripted input and let time run, then read
 * the follower's depth and speed, the saved stars, and the started and ended counts. The sideways
 * offset that decides the colour is set by hand before the press.
 */
#include "tools/drill/DrillTool.h"

#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/tools/PracticeFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Kiln;
using Anvil::Vector3;

namespace
{
// The practice steel bar with three punched marks to drill; the drill ready over the first. The
// drill's sway in the hand is stopped, so each test sets the indicator's offset itself.
class DrillToolTest : public Test::PracticeFixture
{
  protected:
    void SetUp() override
    {
        PracticeFixture::SetUp();
        Piece("Tools/Practice/DrillBar", {-0.2f, BenchTop, 0.05f});
        drill = &Tool<DrillTool>();
        drill->GetGameObject().GetComponent<Anvil::Animator>()->SetEnabled(false);
        Offset(0.f);
    }
    // Puts the drill and its indicator aOffset beside the hole along the indicator's right axis,
    // where the sway in the hand would have them.
    void Offset(float aOffset) const
    {
        // The indicator and the drill model are shifted together so that they agree on the offset.
        // Only x changes; the height and depth of each part are kept.
        for (Anvil::Transform* part :
             {&drill->arrowIndicator->GetTransform(), drill->GetTransform().Find("Drill")})
        {
            Vector3 at = part->GetLocalPosition();
            at.x = aOffset;
            part->SetLocalPosition(at);
        }
    }
    void Press()
    {
        input.Script().Down({400, 500});
        // The tool sees scripted input only when a frame runs, so one is run before the caller
        // checks anything.
        RunFrames(1);
    }
    void Release()
    {
        input.Script().Up();
        RunFrames(1);
    }
    [[nodiscard]] float Depth() const { return drill->drillFollower->distanceTravelled; }
    // Counts the holes attached directly to the bar, so a hole left on the drill itself would not
    // be included.
    [[nodiscard]] int Holes() const
    {
        int n = 0;
        for (const Anvil::Transform* child : piece->GetTransform().Find("Bar")->Children())
            n += child->GetGameObject().GetName() == "Hole(Clone)" ? 1 : 0;
        return n;
    }

    DrillTool* drill = nullptr;
};

TEST(DrillToolColors, TheBitsSidewaysOffsetGivesTheColour)
{
    struct Case
    {
        float offset;
        int color;
    };
    // Both limits belong to the better colour: up to and including 0.02 is Perfect, up to and
    // including 0.04 is Near, and beyond that is Off. The sign is ignored, so -0.0201 is Near just
    // as 0.0201 would be.
    const std::vector<Case> cases = {{0.f, ArrowIndicator::Perfect},   {0.02f, ArrowIndicator::Perfect},
                                     {-0.0201f, ArrowIndicator::Near}, {0.04f, ArrowIndicator::Near},
                                     {0.0401f, ArrowIndicator::Off},   {-1.f, ArrowIndicator::Off}};
    for (const Case& c : cases)
        EXPECT_EQ(DrillTool::ColorForOffset(c.offset), c.color) << c.offset;
}

TEST_F(DrillToolTest, LettingGoInsideTheZoneScoresTheHoleFromTheBitsOffset)
{
    struct Case
    {
        float offset;
        int color;
        int stepStars;
    };
    // Each case drills one hole, and the bar has three marks, so the third case finishes the
    // activity. A case added here would have no mark left to drill.
    const std::vector<Case> cases = {{0.005f, ArrowIndicator::Perfect, 1},
                                     {0.03f, ArrowIndicator::Near, 1},
                                     {-0.05f, ArrowIndicator::Off, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offset);
        const int before = ended;
        Offset(c.offset);
        Press();
        EXPECT_TRUE(drill->toolActive);
        RunFor(1.3); // the bit stops at the end of its path, inside the zone
        EXPECT_TRUE(drill->WithinZone());
        EXPECT_EQ(Color(), c.color);
        Release();
        EXPECT_EQ(SavedStepStars(), c.stepStars) << "scored on release";
        EXPECT_TRUE(drill->IsPositioning()) << "it glides back";
        RunFor(0.6);
        EXPECT_EQ(ended, before + 1);
        // The step has already ended; this extra time passes before the next case sets its offset
        // and presses.
        RunFor(0.6);
    }
    EXPECT_FALSE(activity->GetGameObject().ActiveSelf());
}

TEST_F(DrillToolTest, LettingGoShortOfTheZoneBacksTheBitOutSlowlyAndPressingDrivesItInAgain)
{
    Press();
    // Half a second is too short to reach the zone, whereas the 1.3 s used in other tests is
    // enough.
    RunFor(0.5);
    EXPECT_NEAR(drill->drillFollower->speed, DrillTool::DrillSpeed, 1e-6f);
    EXPECT_FALSE(drill->WithinZone());
    Release();
    EXPECT_NEAR(drill->drillFollower->speed, DrillTool::BackOutSpeed, 1e-6f);
    const float at = Depth();
    RunFor(0.4);
    // At 0.05 units a second, 0.4 s gives 0.02 units. The tolerance of 0.002 allows for time
    // advancing in whole frames.
    EXPECT_NEAR(Depth(), at - 0.05f * 0.4f, 2e-3f) << "0.05 units a second back";
    RunFor(2.0);
    // The backward motion must halt at zero and not run on to a negative distance.
    EXPECT_FLOAT_EQ(Depth(), 0.f) << "stopped at the start of the path";
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(SavedStepStars(), 0) << "nothing scored";
    Press();
    RunFrames(2);
    EXPECT_NEAR(drill->drillFollower->speed, DrillTool::DrillSpeed, 1e-6f);
}

TEST_F(DrillToolTest, EveryPressRaisesStartedTwice)
{
    Press();
    // Three frames last about 0.05 s, long enough for the delayed second event at 0.01 s.
    RunFrames(3);
    EXPECT_EQ(started, 2) << "at once, and from ToolActionStart 0.01 s later";
    Release();
    Press();
    RunFrames(2);
    // The second press adds two more to the first two. The release between them falls short of the
    // zone, so no glide blocks the press.
    EXPECT_EQ(started, 4);
}

TEST_F(DrillToolTest, APressWhileTheDrillReturnsFromAHoleDoesNothingAndTheStepEndsOnce)
{
    Press();
    RunFor(1.3);
    Release();
    Press(); // straight away, during the return
    EXPECT_FALSE(drill->toolActive);
    RunFor(0.3);
    // The refused press is let go while the return may still be going on; this release must not
    // score the hole a second time.
    Release();
    RunFor(0.5);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(SavedStepStars(), 1);
}

TEST_F(DrillToolTest, TheBitLeavesAHoleOnThePieceAndTakesThePunchMarkAway)
{
    const Anvil::Transform* bar = piece->GetTransform().Find("Bar");
    ASSERT_TRUE(bar->Find("Mark1"));
    Press();
    RunFor(1.3);
    EXPECT_EQ(Holes(), 1) << "the hole decal stays on the piece";
    EXPECT_FALSE(bar->Find("Mark1")) << "the punch mark is gone";
    // Only the mark under the bit goes; the next one is still needed for the following step.
    EXPECT_TRUE(bar->Find("Mark2"));
    Release();
    RunFor(1.5);
    EXPECT_EQ(Holes(), 1) << "the decal stays when the drill is gone";
}

TEST_F(DrillToolTest, TheDrillIgnoresTheFingerWhileTheStickIsOffAndOutsidePlayWhileItMoves)
{
    stick->SetEnable(false);
    Press();
    RunFor(0.5);
    EXPECT_FALSE(drill->toolActive);
    Release();
    stick->SetEnable(true);
    // While the follower is disabled (gliding) the game must be in play.
    drill->drillFollower->SetEnabled(false);
    // The follower's state decides whether the game state matters. When it is disabled, Paused
    // blocks input; when it is enabled again, the same Paused state does not.
    game->SetGameState(GameManager::GameStates::Paused);
    EXPECT_FALSE(drill->TakesInput());
    drill->drillFollower->SetEnabled(true);
    EXPECT_TRUE(drill->TakesInput()) << "on its path it takes input in any state";
}
} // namespace
