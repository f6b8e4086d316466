/*
 * Tests the colour rule for sideways offsets on its own, then the ruler tool on a practice plank,
 * then the guide line that leaves with the stage's camera steps. In the plank tests a scripted
 * drag sets the ruler beside the current line, and the release starts the pencil if the ruler is
 * close enough. The pencil's run ends the step, which raises the ended count and saves a star for
 * a perfect placing. Each run has to be waited out before the next line is tried.
 */
#include "tools/marking/RulerTool.h"

#include "gameplay/states/StageController.h"
#include "tests/tools/BenchTopFixture.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/PathFollower.h"
#include "tools/marking/ControlLine.h"
#include "tools/marking/PencilZone.h"

#include <gtest/gtest.h>

using namespace Kiln;
using Anvil::Vector3;

namespace
{
TEST(RulerToolRules, SidewaysOffsetPicksTheColour)
{
    // Both limits belong to the better colour: 0.01 is still Perfect and 0.02 still Near, while
    // 0.021 is already Off.
    const std::pair<float, int> cases[] = {{0.f, ArrowIndicator::Perfect}, {0.01f, ArrowIndicator::Perfect},
                                           {0.015f, ArrowIndicator::Near}, {0.02f, ArrowIndicator::Near},
                                           {0.021f, ArrowIndicator::Off},  {0.5f, ArrowIndicator::Off}};
    for (const auto& [offset, color] : cases)
        EXPECT_EQ(RulerTool::OffsetColor(offset), color) << offset;
}

class RulerToolTest : public Test::BenchTopFixture<RulerTool>
{
  protected:
    void SetUp() override
    {
        BenchTopFixture::SetUp();
        Begin("Tools/Practice/Plank");
    }
    // A point on the current line, aOffset to its right, halfway along.
    [[nodiscard]] Vector3 OnLine(float aOffset) const
    {
        // The path is read from the tool on each call, so after a line is done the same offset
        // refers to the next one.
        const Anvil::PathCreator& line = *tool->path;
        return line.Path().GetPointAtDistance(line.Path().Length() * 0.5f) + Vector3(aOffset, 0, 0);
    }
    void PlaceAndRelease(float aOffset)
    {
        // The press lands 0.3 to the right of the goal and is dragged there, then held so the
        // ruler can settle before the release. The 24 frames cover the press, 12 of movement, 8 of
        // waiting and the release.
        input.Script()
            .Down(OnScreen(OnLine(aOffset + 0.3f)))
            .MoveTo(OnScreen(OnLine(aOffset)), 12)
            .Wait(8)
            .Up();
        RunFrames(24);
    }
};

TEST_F(RulerToolTest, ReleasesPlacedOnTheLineScoreByTheirSidewaysOffset)
{
    struct Case
    {
        float offset;
        bool perfect;
    };
    // A placing that is merely near still draws and ends its step but earns no star, so the
    // expected total runs 1, 1, 2.
    const Case cases[] = {{0.f, true}, {0.015f, false}, {0.005f, true}};
    int expected = 0;
    for (const Case& c : cases)
    {
        const int before = ended;
        PlaceAndRelease(c.offset);
        EXPECT_TRUE(tool->toolActive) << c.offset;
        RunFor(2.6); // the pencil's way
        EXPECT_EQ(ended, before + 1) << c.offset;
        expected += c.perfect ? 1 : 0;
        // The third line finishes the activity, so the step stars are compared after the first
        // two.
        if (ended < 3)
        {
            EXPECT_EQ(SavedStepStars(), expected) << c.offset;
        }
        RunFor(1.1);
    }
    EXPECT_FALSE(activity->GetGameObject().ActiveSelf());
}

TEST_F(RulerToolTest, AReleaseOutsideTheZoneNeitherDrawsNorScores)
{
    PlaceAndRelease(0.2f);
    RunFor(1.0);
    EXPECT_FALSE(tool->toolActive);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(tool->rulerModel->GetGameObject().ActiveSelf());
}

TEST_F(RulerToolTest, TheLineIsBakedInSegmentsOverTheDrawableZones)
{
    PlaceAndRelease(0.f);
    RunFor(2.6);
    EXPECT_EQ(ended, 1);
    Anvil::Transform* trails = piece->GetTransform().Find("Trails");
    ASSERT_TRUE(trails);
    EXPECT_EQ(trails->GetChildCount(), 2) << "one segment each side of the knot";
}

TEST_F(RulerToolTest, TheSpaceKeyEndsTheStepAndTheNextLineStartsOnlyOnItsOwnRelease)
{
    PlaceAndRelease(0.f);
    RunFrames(10); // the pencil has started
    input.Script().Key(Anvil::KeyCode::Space);
    RunFrames(3);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(tool->toolActive);
    RunFor(1.2);
    // The follower must not carry its speed over from the line that was cut short; it moves again
    // after the next release.
    EXPECT_FLOAT_EQ(tool->rulerFollower->speed, 0.f) << "the pencil waits at the next line";
    PlaceAndRelease(0.f);
    RunFor(2.6);
    EXPECT_EQ(ended, 2) << "the next line is drawn and ends normally";
}

class ControlLineTest : public Test::ToolsFixture
{
};

TEST_F(ControlLineTest, AGuideLineGoesWhenTheStageHasTakenItsCameraSteps)
{
    struct Case
    {
        int atStart;
        int removedAt; // the count at which it is gone
    };
    // In these cases the starting count and the count at removal add up to 4: a line made at 0
    // goes at 4, one made at 1 goes at 3, and one made at 2 goes straight away.
    const Case cases[] = {{0, 4}, {2, 2}, {1, 3}};
    for (const Case& c : cases)
    {
        auto& stage = Make<StageController>("Stage");
        stage.NumStepCamera = c.atStart;
        auto& line = Make<ControlLine>("Guide");
        // The Ref reads as null once the line is destroyed, whereas the plain reference would
        // dangle.
        Anvil::Ref<ControlLine> watch(&line);
        RunFrames(1);
        for (int count = c.atStart; count <= 4 && watch.Get(); ++count)
        {
            stage.NumStepCamera = count;
            RunFrames(1);
            if (watch.Get())
            {
                EXPECT_NE(count, c.removedAt) << c.atStart;
            }
            else
            {
                EXPECT_EQ(count, c.removedAt) << c.atStart;
            }
        }
        EXPECT_FALSE(watch.Get()) << c.atStart;
        // The old stage goes before the next case makes its own, so two step counts do not exist
        // side by side.
        Anvil::Object::Destroy(&stage.GetGameObject());
        RunFrames(1);
    }
}
} // namespace
