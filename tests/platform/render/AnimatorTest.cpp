/*
 * Plays clips on a small hierarchy, Customer with Body below it and Hat below that, and checks the
 * pose, the current state and the events after given amounts of game time. The fixture builds the
 * objects and registers three clips and four states; a test then usually calls Play, moves time on
 * with RunFor and reads the result from the transforms. Track paths start at the object that holds
 * the Animator, and an empty path means that object itself.
 */
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"

#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
// A key is a time in seconds and four numbers. Position, Rotation and Scale keys here fill the
// first three, while Active and Alpha use just the first.
AnimationTrack Track(std::string aPath, AnimatedProperty aProperty, std::vector<AnimationKey> aKeys)
{
    AnimationTrack t;
    t.path = std::move(aPath);
    t.property = aProperty;
    t.keys = std::move(aKeys);
    return t;
}

class AnimatorPlayback : public Test::SceneFixture
{
  protected:
    void SetUp() override
    {
        // The base fixture comes up before the render system, and TearDown undoes the two in
        // reverse.
        SceneFixture::SetUp();
        RenderSystem::Install();
        root = &GameObject::Create("Customer");
        body = &GameObject::Create("Body", root->GetTransform());
        hat = &GameObject::Create("Hat", body->GetTransform());
        animator = &root->AddComponent<Animator>();

        AnimationClip show;
        show.name = "Show";
        show.length = 1.f;
        show.tracks = {
            Track("Body", AnimatedProperty::Position, {{0.f, {0, -2, 0, 0}}, {1.f, {0, 0, 0, 0}}}),
            Track("Body/Hat", AnimatedProperty::Active, {{0.f, {0, 0, 0, 0}}, {0.5f, {1, 0, 0, 0}}})};
        show.events = {{1.f, "Shown"}};
        AnimationClip happy;
        happy.name = "Happy";
        happy.length = 0.5f;
        happy.loop = true;
        // One full turn per loop: 0 and 360 degrees are the same pose, so the wrap shows no jump.
        happy.tracks = {Track("", AnimatedProperty::Rotation, {{0.f, {0, 0, 0, 0}}, {0.5f, {0, 360, 0, 0}}})};
        AnimationClip hide;
        hide.name = "Hide";
        hide.length = 0.5f;
        hide.tracks = {Track("", AnimatedProperty::Scale, {{0.f, {1, 1, 1, 0}}, {0.5f, {0, 0, 0, 0}}})};
        animator->AddClip(show);
        animator->AddClip(happy);
        animator->AddClip(hide);
        // The fields are name, clip, speed and next state. An empty clip means the clip with the
        // state's own name; an empty next state means playback ends there.
        animator->AddState({"Show", "", 1.f, ""});
        animator->AddState({"Accept", "Show", 2.f, "Happy"}); // the show clip twice as fast, then happy
        animator->AddState({"Happy", "", 1.f, ""});
        animator->AddState({"Hide", "", 1.f, ""});
    }
    void TearDown() override
    {
        RenderSystem::Uninstall();
        SceneFixture::TearDown();
    }
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* hat = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorPlayback, PlaysKeysAtFixedSteps)
{
    std::vector<std::string> events;
    animator->EventClip.Subscribe([&](const std::string& aName) { events.push_back(aName); });
    animator->Play("Show");
    EXPECT_NEAR(body->GetTransform().GetLocalPosition().y, -2.f, 1e-5f); // the first key applies at once
    EXPECT_FALSE(hat->ActiveSelf());
    RunFor(0.25);
    // Body climbs 2 units in 1 second, so after 0.25 s it is at -2 + 2 * 0.25 = -1.5. The
    // tolerance of 0.02 allows for 0.01 s of timing difference.
    EXPECT_NEAR(body->GetTransform().GetLocalPosition().y, -1.5f, 0.02f);
    EXPECT_FALSE(hat->ActiveSelf());
    // 0.55 s in total: past Hat's key at 0.5, which switches without blending, but before the
    // event at 1.0.
    RunFor(0.3);
    EXPECT_TRUE(hat->ActiveSelf());
    EXPECT_TRUE(events.empty());
    // 1.15 s in total, past the end: the last key holds, the event has fired once and the finished
    // state stays current.
    RunFor(0.6);
    EXPECT_NEAR(body->GetTransform().GetLocalPosition().y, 0.f, 1e-5f);
    EXPECT_TRUE(animator->IsFinished());
    EXPECT_EQ(events, std::vector<std::string>{"Shown"});
    EXPECT_EQ(animator->GetCurrentStateName(), "Show");
}

TEST_F(AnimatorPlayback, StateSpeedNextStateAndLooping)
{
    animator->Play("Accept");
    RunFor(0.25);
    EXPECT_NEAR(body->GetTransform().GetLocalPosition().y, -1.f, 0.05f); // twice as fast
    // 0.55 s at double speed is 1.1 s of a 1 s clip, so Show has ended and the next state has
    // taken over.
    RunFor(0.3);
    EXPECT_EQ(animator->GetCurrentStateName(), "Happy");
    RunFor(1.0);
    EXPECT_FALSE(animator->IsFinished()); // looping never finishes
    EXPECT_EQ(animator->GetCurrentStateName(), "Happy");
}

TEST_F(AnimatorPlayback, SpeedZeroFreezesAndTimeScaleApplies)
{
    animator->Play("Hide");
    RunFor(0.25);
    const float half = root->GetTransform().GetLocalScale().x;
    EXPECT_NEAR(half, 0.5f, 0.04f);
    animator->SetSpeed(0.f);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(root->GetTransform().GetLocalScale().x, half);
    animator->SetSpeed(1.f);
    // The time scale is global, unlike the animator's own speed, so it is put back to 1 below.
    Time::SetTimeScale(0.f);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(root->GetTransform().GetLocalScale().x, half);
    Time::SetTimeScale(1.f);
    // Only about 0.25 s of the clip is left, so this runs past its end and the scale settles at 0.
    RunFor(0.5);
    EXPECT_NEAR(root->GetTransform().GetLocalScale().x, 0.f, 1e-5f);
}

TEST_F(AnimatorPlayback, AlphaTracksDriveRendererMaterials)
{
    auto& renderer = body->AddComponent<MeshRenderer>();
    auto shared = std::make_shared<Material>("UnlitTransparent");
    renderer.SetSharedMaterial(shared);
    AnimationClip fade;
    fade.name = "Fade";
    fade.length = 1.f;
    fade.tracks = {Track("Body", AnimatedProperty::Alpha, {{0.f, {1, 0, 0, 0}}, {1.f, {0, 0, 0, 0}}})};
    animator->AddClip(fade);
    animator->Play("Fade"); // a clip plays as a state of its own name
    RunFor(0.5);
    // The renderer now returns a material of its own instead of the one it was given, so other
    // users of that one don't fade along.
    EXPECT_NEAR(renderer.GetSharedMaterial()->GetColor().a, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(shared->GetColor().a, 1.f); // the shared material is untouched
}

TEST_F(AnimatorPlayback, UnknownStatesAndPathsAreReported)
{
    Anvil::Test::LogCapture log;
    animator->Play("Show");
    // An unknown name is logged and otherwise ignored, so Show remains the current state.
    animator->Play("Dance");
    EXPECT_TRUE(log.Contains("'Customer' has no state 'Dance'"));
    EXPECT_EQ(animator->GetCurrentStateName(), "Show");
    AnimationClip broken;
    broken.name = "Broken";
    broken.tracks = {Track("Body/Nope", AnimatedProperty::Position, {{0.f, {1, 1, 1, 0}}}),
                     Track("Body", AnimatedProperty::Position, {{0.f, {3, 3, 3, 0}}})};
    animator->AddClip(broken);
    // No time passes after this call: Play itself applies the key at 0. The track with the unknown
    // path is skipped on its own.
    animator->Play("Broken");
    EXPECT_TRUE(log.Contains("no object at 'Body/Nope'"));
    EXPECT_EQ(body->GetTransform().GetLocalPosition(), Vector3(3, 3, 3)); // the good track still plays
}

TEST_F(AnimatorPlayback, DefaultStatePlaysOnStart)
{
    // Nothing calls Play here. Show, the first state added in SetUp, starts by itself within one
    // frame.
    RunFrames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Show");
}
} // namespace
} // namespace Anvil
