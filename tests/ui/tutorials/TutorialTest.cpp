/*
 * Runs two tutorial hints without any input and judges them by sampling their state as frames
 * pass: the tapping hand by its angle, the dragging hand by the way point it heads for. MakeTap
 * and MakeDrag build a hint with its child widgets and fill in its fields before the first frame
 * runs. DragHintTest derives from TutorialTest to share its fixture.
 */
#include "ui/tutorials/TutorialDragToMove.h"
#include "ui/tutorials/TutorialTapToPlay.h"

#include "platform/scene/Transform.h"
#include "tests/ui/ScreenFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using namespace Anvil;

namespace
{
class TutorialTest : public Kiln::Test::ScreenFixture
{
  protected:
    TutorialTapToPlay& MakeTap(bool aWithHand)
    {
        UIWidget& own = AddWidget<UIWidget>("Tap", {0, 0}, {200, 200});
        auto& tap = own.GetGameObject().AddComponent<TutorialTapToPlay>();
        // At 60 frames a second 0.25 s is 15 frames, the length the cycle test expects of the rise
        // and again of the fall.
        tap.rotationDuration = 0.25f;
        tap.fromRotation = {0, 0, 0};
        tap.toRotation = {0, 0, 40};
        tap.rotationCurve = AnimationCurve::Linear(0, 0, 1, 1);
        tap.fromScale = Vector3(0.5f);
        tap.toScale = Vector3(1.5f);
        if (aWithHand)
        {
            tap.handPivot = Ref<Transform>(
                &AddWidget<UIWidget>("Hand", {0, 0}, {50, 50}, &own.GetTransform()).GetTransform());
            tap.handWave = Ref<UISprite>(&AddWidget("Wave", {0, 0}, {80, 80}, &own.GetTransform()));
        }
        return tap;
    }
    float HandAngle(const TutorialTapToPlay& aTap) const { return aTap.handPivot->GetLocalEulerAngles().z; }
};

TEST_F(TutorialTest, ATapCycleRocksTheHandThenGrowsAndFadesTheRingThenPauses)
{
    TutorialTapToPlay& tap = MakeTap(true);
    // Frames of each stretch: rising, falling, resting, by the hand's angle frame by frame.
    std::vector<std::pair<int, int>> runs; // (direction: +1 rise, -1 fall, 0 rest; frames)
    float previous = 0.f;
    float peak = 0.f;
    // A cycle takes 15 + 15 + 30 = 60 frames, so 150 frames reach well past the second rise.
    for (int frame = 0; frame < 150; ++frame)
    {
        RunFrames(1);
        const float angle = HandAngle(tap);
        peak = std::max(peak, angle);
        // A linear turn of 40 degrees in 15 frames moves about 2.7 degrees a frame, so the margin
        // of 0.001 only keeps rounding at rest from counting as movement.
        const int direction = angle > previous + 1e-3f ? 1 : angle < previous - 1e-3f ? -1 : 0;
        if (!runs.empty() && runs.back().first == direction)
            ++runs.back().second;
        else
            runs.push_back({direction, 1});
        // In the frame where the falling hand is back at 0 the ring must be done as well: fully
        // faded and at toScale, 1.5.
        if (direction == -1 && angle < 1e-3f)
        {
            EXPECT_NEAR(tap.handWave->Alpha(), 0.f, 1e-4f);
            EXPECT_NEAR(tap.handWave->GetTransform().GetLocalScale().x, 1.5f, 1e-4f);
        }
        previous = angle;
    }
    // Before the first task runs the hand rests; then rise, fall, rest of 0.5 s, rise again.
    while (!runs.empty() && runs.front().first == 0)
        runs.erase(runs.begin());
    // The checks below index up to runs[3], so fewer than four stretches must stop the test.
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[0].first, 1);
    EXPECT_NEAR(runs[0].second, 15, 1);
    EXPECT_EQ(runs[1].first, -1);
    EXPECT_NEAR(runs[1].second, 15, 1);
    EXPECT_EQ(runs[2].first, 0);
    EXPECT_NEAR(runs[2].second, 30, 1);
    EXPECT_EQ(runs[3].first, 1);
    EXPECT_NEAR(peak, 40.f, 0.01f);
}

TEST_F(TutorialTest, ATapHintWithoutAHandOnlyPauses)
{
    TutorialTapToPlay& tap = MakeTap(false);
    RunFor(2.0);
    EXPECT_FALSE(tap.handPivot);
    EXPECT_EQ(tap.GetTransform().GetLocalRotation(), Math::Identity());
}

class DragHintTest : public TutorialTest
{
  protected:
    // The hand and the points are children of the hint, so aHandAt, aPoints and the hand's local
    // position share one space and can be compared directly.
    TutorialDragToMove& MakeDrag(std::initializer_list<Vector2> aPoints, Vector2 aHandAt)
    {
        UIWidget& own = AddWidget<UIWidget>("Drag", {0, 0}, {400, 400});
        own.GetGameObject().SetActive(false); // wakes once its way points are set
        auto& drag = own.GetGameObject().AddComponent<TutorialDragToMove>();
        drag.handPivot = Ref<Transform>(
            &AddWidget<UIWidget>("Hand", aHandAt, {50, 50}, &own.GetTransform()).GetTransform());
        int i = 0;
        for (Vector2 p : aPoints)
            drag.wayPoints.emplace_back(
                &AddWidget<UIWidget>(("Point" + std::to_string(i++)).c_str(), p, {1, 1}, &own.GetTransform())
                     .GetTransform());
        own.GetGameObject().SetActive(true);
        return drag;
    }
};

TEST_F(DragHintTest, AHandStartingAtTheFirstPointHeadsForTheSecondAfterOneFrame)
{
    // The hand starts 10 units off the first point and no arrive distance is set, so the
    // component's default decides that it has arrived.
    TutorialDragToMove& drag = MakeDrag({{0, 0}, {300, 0}}, {10, 0});
    RunFrames(1);
    EXPECT_EQ(drag.WayPointIndex(), 1);
}

TEST_F(DragHintTest, TheHandLoopsOverTheWayPoints)
{
    TutorialDragToMove& drag = MakeDrag({{0, 0}, {200, 0}, {200, 200}}, {0, 0});
    drag.maxVelocity = drag.maxForce = drag.maxSpeed = 400.f;
    drag.mass = 1.f;
    std::vector<int> visited;
    for (int frame = 0; frame < 60 * 20; ++frame)
    {
        RunFrames(1);
        // Only changes are recorded, so a target held for many frames appears once. The list
        // starts with 1 because the hand begins on point 0 and has reached it after the first
        // frame.
        if (visited.empty() || visited.back() != drag.WayPointIndex())
            visited.push_back(drag.WayPointIndex());
    }
    ASSERT_GE(visited.size(), 5u);
    EXPECT_EQ((std::vector<int>(visited.begin(), visited.begin() + 5)), (std::vector<int>{1, 2, 0, 1, 2}));
}

TEST_F(DragHintTest, WithOneWayPointTheHandKeepsReturningToIt)
{
    TutorialDragToMove& drag = MakeDrag({{100, 100}}, {0, 0});
    drag.maxVelocity = drag.maxForce = drag.maxSpeed = 300.f;
    drag.arriveDistance = 5.f;
    RunFor(5.0);
    EXPECT_EQ(drag.WayPointIndex(), 0);
    // The hand starts about 141 units away, so a distance under 60 shows that it came. The bound
    // is wider than arriveDistance because the hand is not expected to stand still.
    EXPECT_LT(glm::length(drag.handPivot->GetLocalPosition() - Vector3(100, 100, 0)), 60.f);
}
} // namespace
