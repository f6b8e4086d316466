/*
 * Runs the transform tween shortcuts through a scene and its frame loop and checks where objects
 * stand after a set number of frames. The fixture fixes the frame time and hooks its manager into
 * the loop; a test then creates objects, starts tweens and calls Frames, which moves time on.
 * Expected values come from the frames run, at 64 to the second, against a tween's delay and
 * duration. Besides end values, the tests pin down what happens when a target is destroyed, where
 * in the frame tweens advance, which clock they follow, and how punches and shakes return to their
 * start.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/TweenStage.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Anvil
{
namespace
{
// Frames of 1/64 s (exact in binary) through the real frame loop, tweens hooked in.
class TransformTweens : public Test::SceneFixture
{
  protected:
    // 16 frames make 0.25 s, 32 make 0.5 s and 64 a full second; the frame counts in the tests are
    // chosen from these.
    static constexpr float Frame = 1.f / 64.f;

    void SetUp() override
    {
        SceneFixture::SetUp();
        Time::SetFixedFrameTime(Frame);
        InstallTweenStage(tweens);
    }
    // Tweens made between two calls stand still until the next one, so a test can set up several
    // and start them on the same frame.
    void Frames(int aCount) { FrameLoop::RunFrames(aCount, Frame); }

    TweenManager tweens;
};

// Checks each axis by itself so a failure names the one that is off; the tolerance absorbs
// rounding from parent and rotation maths.
void ExpectNear(const Vector3& aActual, const Vector3& aExpected, float aTolerance = 1e-4f)
{
    EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
    EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
    EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}

TEST_F(TransformTweens, MoveInWorldAndLocalSpace)
{
    auto& parent = GameObject::Create("Parent");
    // The parent is off the origin so that world and local results differ: the child's end at
    // world x 12 is local x 2.
    parent.GetTransform().SetPosition({10, 0, 0});
    auto& child = GameObject::Create("Child", parent.GetTransform());
    auto& other = GameObject::Create("Other", parent.GetTransform());
    TweenMove(child.GetTransform(), {12, 4, 0}, 0.5f, tweens).SetEase(Ease::Linear);
    TweenMoveLocal(other.GetTransform(), {0, 0, 8}, 0.5f, tweens).SetEase(Ease::Linear);
    // 0.25 s of 0.5 s is halfway: world x goes from 10 to 12 and stands at 11, y from 0 to 4
    // stands at 2.
    Frames(16);
    ExpectNear(child.GetTransform().GetPosition(), {11, 2, 0});
    ExpectNear(other.GetTransform().GetLocalPosition(), {0, 0, 4});
    Frames(16);
    ExpectNear(child.GetTransform().GetPosition(), {12, 4, 0});
    ExpectNear(child.GetTransform().GetLocalPosition(), {2, 4, 0});
    ExpectNear(other.GetTransform().GetPosition(), {10, 0, 8});
}

TEST_F(TransformTweens, StartIsReadAfterTheDelay)
{
    auto& go = GameObject::Create("Mover");
    TweenMoveLocal(go.GetTransform(), {4, 0, 0}, 0.25f, tweens).SetEase(Ease::Linear).SetDelay(0.25f);
    // 8 frames are 0.125 s, half of the delay, so the tween has not read its start yet.
    Frames(8);
    go.GetTransform().SetLocalPosition({2, 0, 0}); // moved by something else while the tween waits
    // 24 frames in all are 0.375 s: 0.25 s of delay and half of the 0.25 s move. Halfway from 2 to
    // 4 is 3; a start read at creation would give 2.
    Frames(16);
    ExpectNear(go.GetTransform().GetLocalPosition(), {3, 0, 0});
}

TEST_F(TransformTweens, QuaternionRotationTakesTheShortWayAndEulerTheLiteralOne)
{
    auto& shortWay = GameObject::Create("Short");
    auto& literal = GameObject::Create("Literal");
    // 270 degrees about Y is the same rotation as -90, so the short way passes -45 at half time,
    // where forward is (-0.707, 0, 0.707).
    TweenRotate(shortWay.GetTransform(), Math::AngleAxis(270.f, {0, 1, 0}), 1.f, tweens)
        .SetEase(Ease::Linear);
    // As a quaternion 360 degrees equals the start and would not turn at all; interpolating the
    // angles themselves gives the full spin.
    TweenRotateEuler(literal.GetTransform(), {0, 360, 0}, 1.f, tweens).SetEase(Ease::Linear);
    std::vector<Vector3> forwards;
    for (int quarter = 0; quarter < 4; ++quarter)
    {
        Frames(16);
        forwards.push_back(literal.GetTransform().Forward());
        // The second pass ends at 32 frames, half of the 1 s tween.
        if (quarter == 1)
            ExpectNear(shortWay.GetTransform().Forward(), {-std::sqrt(0.5f), 0, std::sqrt(0.5f)});
    }
    // 0 -> 360 about Y spins once: a quarter, a half, three quarters, home.
    ExpectNear(forwards[0], {1, 0, 0});
    ExpectNear(forwards[1], {0, 0, -1});
    ExpectNear(forwards[2], {-1, 0, 0});
    ExpectNear(forwards[3], {0, 0, 1});
    ExpectNear(shortWay.GetTransform().Forward(), {-1, 0, 0});
}

TEST_F(TransformTweens, LocalRotationAndRelativeEulerTurn)
{
    auto& parent = GameObject::Create("Parent");
    // A turned parent makes local and world rotation differ, so a tween that wrote the world
    // rotation would miss the local value checked below.
    parent.GetTransform().SetRotation(Math::AngleAxis(90.f, {0, 1, 0}));
    auto& child = GameObject::Create("Child", parent.GetTransform());
    child.GetTransform().SetLocalEulerAngles({0, 30, 0});
    TweenRotateLocal(child.GetTransform(), Math::AngleAxis(-90.f, {1, 0, 0}), 0.25f, tweens);
    auto& piece = GameObject::Create("Piece");
    piece.GetTransform().SetLocalEulerAngles({0, 350, 0});
    // The turn of a work piece: from its current angles by a fixed amount, the long way if asked.
    TweenRotateEulerLocal(piece.GetTransform(), {0, 180, 0}, 0.5f, tweens).SetRelative();
    Frames(32);
    // Rotations are compared by the angle between them, since a quaternion and its negation stand
    // for the same rotation.
    EXPECT_NEAR(Math::Angle(child.GetTransform().GetLocalRotation(), Math::AngleAxis(-90.f, {1, 0, 0})), 0.f,
                0.05f);
    // 350 + 180 is 530 degrees, which is 170 after one full turn.
    EXPECT_NEAR(Math::Angle(piece.GetTransform().GetLocalRotation(), Math::AngleAxis(170.f, {0, 1, 0})), 0.f,
                0.05f);
}

TEST_F(TransformTweens, ScaleByVectorAndUniformly)
{
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B");
    TweenScale(a.GetTransform(), {2, 3, 4}, 0.25f, tweens);
    // The single number is used for all three axes, and a duration of zero reaches the end on the
    // first frame.
    TweenScale(b.GetTransform(), 0.5f, 0.f, tweens);
    Frames(1);
    ExpectNear(b.GetTransform().GetLocalScale(), {0.5f, 0.5f, 0.5f});
    Frames(16);
    ExpectNear(a.GetTransform().GetLocalScale(), {2, 3, 4});
}

TEST_F(TransformTweens, DestroyedTargetStopsItsTweens)
{
    auto& go = GameObject::Create("Doomed");
    int calls = 0;
    Tween move = TweenMove(go.GetTransform(), {5, 5, 5}, 1.f, tweens).OnComplete([&] { ++calls; });
    // Still in its delay when the object is destroyed after 0.125 s, so the test covers a waiting
    // tween as well as the running move.
    Tween scale = TweenScale(go.GetTransform(), 3.f, 1.f, tweens).SetDelay(0.5f);
    Frames(8);
    Object::Destroy(&go);
    // Marked now, freed at the end of the frame; the tweens must never touch the freed transform.
    Frames(80);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_EQ(calls, 0);
    // Completing would normally write the end value and call back; for a tween already stopped by
    // its dead target it must do neither.
    move.Kill(true);
    EXPECT_EQ(calls, 0);
}

struct Fader : Component
{
    float alpha = 1.f;
    [[nodiscard]] bool Ticks() const override { return false; }
};

TEST_F(TransformTweens, AlphaThroughASetterIsBoundToItsObject)
{
    auto& go = GameObject::Create("Panel");
    Fader& fader = go.AddComponent<Fader>();
    Fader* f = &fader;
    // The getter and setter hold a bare pointer to the component, so the tween has to stop with
    // the component passed as its first argument.
    Tween fade = TweenAlpha(
                     fader, [f] { return f->alpha; }, [f](float a) { f->alpha = a; }, 0.f, 0.5f, tweens)
                     .SetEase(Ease::Linear);
    Frames(16);
    EXPECT_FLOAT_EQ(fader.alpha, 0.5f);
    // Destroys just the component and leaves its object in the scene; f must not be followed once
    // the component is freed.
    Object::Destroy(&fader);
    Frames(32);
    EXPECT_FALSE(fade.IsActive());
}

// Records what Update and LateUpdate see of a tweened value.
struct Observer : Component
{
    // Both pointers must be set before the first frame, as Update and LateUpdate follow them
    // without a check.
    const float* value = nullptr;
    std::vector<std::string>* log = nullptr;
    std::function<void()> onFirstUpdate;
    void Update() override
    {
        log->push_back("Update " + std::to_string(*value));
        // The exchange empties the member before the call, so the function runs once and may even
        // assign a new one while it runs.
        if (onFirstUpdate) std::exchange(onFirstUpdate, nullptr)();
    }
    void LateUpdate() override { log->push_back("LateUpdate " + std::to_string(*value)); }
};

TEST_F(TransformTweens, TweensAdvanceAfterUpdateAndBeforeLateUpdate)
{
    float value = 0.f;
    std::vector<std::string> log;
    auto& go = GameObject::Create("Watcher");
    Observer& o = go.AddComponent<Observer>();
    o.value = &value;
    o.log = &log;
    // Created in Update: it advances in the same frame, so LateUpdate already sees it move.
    o.onFirstUpdate = [&]
    { tweens.FromTo([&](float v) { value = v; }, 0.f, 1.f, 0.0625f).SetEase(Ease::Linear); };
    // 0.0625 s is 4 frames, so each frame adds 0.25. Update logs the value left by the frame
    // before, LateUpdate the one just written.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Update 0.000000", "LateUpdate 0.250000", "Update 0.250000",
                                             "LateUpdate 0.500000"}));
}

TEST_F(TransformTweens, GameTimeScaleStretchesTweensButNotRealTimeOnes)
{
    float game = 0.f;
    float real = 0.f;
    tweens.FromTo([&](float v) { game = v; }, 0.f, 1.f, 1.f).SetEase(Ease::Linear);
    tweens.FromTo([&](float v) { real = v; }, 0.f, 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.5f);
    // 32 frames are 0.5 s of real time but 0.25 s of game time at half scale.
    Frames(32);
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    Time::SetTimeScale(0.f);
    Frames(16);
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.75f);
    // The scale belongs to Time and not to this fixture, so it is put back to 1. Failed EXPECT
    // checks do not leave the test early, so this line is still reached.
    Time::SetTimeScale(1.f);
}
} // namespace
} // namespace Anvil

namespace Anvil
{
namespace
{
TEST_F(TransformTweens, PunchesSwingRoundTheStartAndEndExactlyOnIt)
{
    auto& go = GameObject::Create("Punched");
    Transform& t = go.GetTransform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale({1, 1, 1});
    TweenPunchPosition(t, {0, 1, 0}, 0.5f, 5, 1.f, tweens);
    TweenPunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 5, 0.f, tweens);
    float highest = 0.f, lowest = 0.f, smallestScale = 1.f;
    // The punches last 32 frames; stopping at 31 samples the swing without the final write.
    for (int frame = 0; frame < 31; ++frame)
    {
        Frames(1);
        const Vector3 p = t.GetLocalPosition();
        // Exact comparison: an axis with no punch must keep its start value to the bit.
        EXPECT_EQ(p.x, 1.f);
        EXPECT_EQ(p.z, 3.f);
        highest = std::max(highest, p.y - 2.f);
        lowest = std::min(lowest, p.y - 2.f);
        smallestScale = std::min(smallestScale, t.GetLocalScale().x);
    }
    EXPECT_GT(highest, 0.8f);
    EXPECT_LT(lowest, -0.5f) << "elasticity 1 swings back past the start";
    EXPECT_GE(smallestScale, 1.f) << "elasticity 0 never goes below the start";
    Frames(2);
    // Also exact, so the last write has to be the start value itself and not the start plus a
    // small remainder.
    EXPECT_EQ(t.GetLocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(t.GetLocalScale(), Vector3(1, 1, 1));
}

TEST_F(TransformTweens, PunchRotationTurnsAboutTheStartAndComesBack)
{
    auto& go = GameObject::Create("Turned");
    Transform& t = go.GetTransform();
    const Quaternion start = Math::Euler(0, 30, 0);
    t.SetLocalRotation(start);
    TweenPunchRotation(t, {0, 0, 40}, 0.5f, 4, 1.f, tweens);
    float widest = 0.f;
    for (int frame = 0; frame < 32; ++frame)
    {
        Frames(1);
        // Multiplying by the inverse of the start leaves just the turn made since then, whose
        // angle is compared with the 40 degrees asked for.
        widest = std::max(widest, glm::degrees(glm::angle(glm::inverse(start) * t.GetLocalRotation())));
    }
    EXPECT_GT(widest, 30.f);
    EXPECT_LT(widest, 40.1f);
    Frames(1);
    // This angle stays in radians, unlike the degrees collected above.
    EXPECT_NEAR(glm::angle(glm::inverse(start) * t.GetLocalRotation()), 0.f, 1e-4f);
}

TEST_F(TransformTweens, ShakesStayWithinTheirStrengthAreRepeatableAndEndOnTheStart)
{
    auto shake = [this](TweenManager& aManager)
    {
        auto& go = GameObject::Create("Shaken");
        Transform& t = go.GetTransform();
        t.SetLocalPosition({5, 0, 0});
        TweenShakePosition(t, {0.5f, 0.2f, 0.f}, 0.5f, 20, 90.f, true, aManager);
        std::vector<Vector3> path;
        // The shake ends at frame 32, so the last of the 33 samples is taken after its end.
        for (int frame = 0; frame < 33; ++frame)
        {
            Frames(1);
            path.push_back(t.GetLocalPosition());
        }
        return path;
    };
    const std::vector<Vector3> first = shake(tweens);
    // The repeat needs a manager that has made no shake yet, as the first one had not when its
    // shake was made.
    TweenManager again;
    InstallTweenStage(again);
    const std::vector<Vector3> second = shake(again);
    bool moved = false;
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_LE(std::fabs(first[i].x - 5.f), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(first[i].y), 0.2f + 1e-5f);
        EXPECT_EQ(first[i].z, 0.f);
        EXPECT_EQ(first[i], second[i]) << "the same shake made in the same order moves the same way";
        // Guards against a shake that never moves, which would pass all the range checks above.
        moved = moved || std::fabs(first[i].x - 5.f) > 0.1f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(first.back(), Vector3(5, 0, 0));
}

TEST_F(TransformTweens, KillTweensOfATransformStopsItsShortcuts)
{
    auto& go = GameObject::Create("Busy");
    Transform& t = go.GetTransform();
    TweenMoveLocal(t, {1, 0, 0}, 1.f, tweens);
    TweenShakeRotation(t, {0, 0, 10}, 1.f, 10, 90.f, true, tweens);
    Frames(4);
    EXPECT_EQ(tweens.CountTweensOf(t), 2);
    EXPECT_EQ(tweens.KillTweensOf(t), 2);
    // Killing without completing leaves the transform wherever the last frame put it, so that
    // place is kept for the comparison.
    const Vector3 stopped = t.GetLocalPosition();
    Frames(4);
    EXPECT_EQ(t.GetLocalPosition(), stopped);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}
} // namespace
} // namespace Anvil
