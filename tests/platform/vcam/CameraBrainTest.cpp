/*
 * Runs a CameraBrain against a few still virtual cameras and checks which one is live, where the
 * real camera stands and how long a blend takes. The brain takes up a new, changed or destroyed
 * camera on the next frame, so a test makes its change, runs frames and then compares. The
 * expected positions come from 1/60 s a frame and the share of the blend time spent.
 * CameraBrain::ChooseCamera answers without a frame, and BrainSpy records the order of the events.
 */
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"

#include "tests/platform/vcam/VcamFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Anvil
{
namespace
{
// What the brain's events delivered, in order.
struct BrainSpy
{
    // The callbacks hold this spy's address, so it must not be copied or moved, and no event may
    // fire after it is gone.
    explicit BrainSpy(CameraBrain& aBrain)
    {
        aBrain.EventCameraActivated.Subscribe(
            [this](VirtualCamera* aIn, VirtualCamera* aOut)
            { log.push_back("activated " + Name(aIn) + " from " + Name(aOut)); });
        aBrain.EventBlendFinished.Subscribe([this](VirtualCamera* aCam)
                                            { log.push_back("finished " + Name(aCam)); });
    }
    // A null camera is a normal value here: the first activation has no camera to come from.
    static std::string Name(const VirtualCamera* aCam)
    {
        return aCam ? aCam->GetGameObject().GetName() : "none";
    }
    std::vector<std::string> log;
};

class Brain : public Test::VcamFixture
{
};

TEST_F(Brain, TheHighestPriorityIsLiveAndTiesGoToTheLatestEnabled)
{
    VirtualCamera& low = MakeVcam("low", 5);
    VirtualCamera& a = MakeVcam("a", 10);
    VirtualCamera& b = MakeVcam("b", 10);
    RunFrames(1);
    // Both have priority 10; b was enabled after a and so wins the tie.
    EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
    EXPECT_TRUE(b.IsLive());
    EXPECT_FALSE(a.IsLive());
    // Puts a ahead of its equal b without either being enabled again. The choice is asked for
    // directly, so no frame has to run.
    a.Prioritize();
    EXPECT_EQ(CameraBrain::ChooseCamera(), &a);
    // Switching off and on again counts as the latest enabling, which undoes the lead a was given.
    b.SetEnabled(false);
    b.SetEnabled(true);
    EXPECT_EQ(CameraBrain::ChooseCamera(), &b);
    b.GetGameObject().SetActive(false);
    EXPECT_EQ(CameraBrain::ChooseCamera(), &a);
    // The destroyed camera has to be out of the choice at once, before another frame runs.
    Object::Destroy(&a.GetGameObject());
    EXPECT_EQ(CameraBrain::ChooseCamera(), &low);
    low.SetPriority(-3);
    EXPECT_EQ(CameraBrain::ChooseCamera(), &low); // the only one left still wins
}

TEST_F(Brain, TheFirstCameraIsCutToAndLaterChangesBlendWithTheDefault)
{
    // Subscribed before the first camera exists, so that its activation is recorded too.
    BrainSpy spy(*brain);
    VirtualCamera& a = MakeVcam("a", 10, {0, 0, 0});
    a.Lens().fieldOfView = 40.f;
    RunFrames(1);
    EXPECT_EQ(CameraPosition(), Vector3(0.f));
    EXPECT_FALSE(brain->IsBlending());
    // A cut reports both events in the same frame, so a listener waiting for the end of a change
    // gets it for cuts as well.
    EXPECT_EQ(spy.log, (std::vector<std::string>{"activated a from none", "finished a"}));
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 40.f);

    spy.log.clear();
    VirtualCamera& b = MakeVcam("b", 20, {10, 0, 0});
    b.Lens().fieldOfView = 60.f;
    RunFrames(1);
    // The frame that starts a blend already counts towards it: 1 + 59 frames make the first
    // second, and the 60 after that complete the 2 s.
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(spy.log, (std::vector<std::string>{"activated b from a"}));
    RunFrames(59); // 1 s of the default 2 s EaseInOut: half way
    EXPECT_NEAR(CameraPosition().x, 5.f, 0.05f);
    EXPECT_NEAR(camera->GetFieldOfView(), 50.f, 0.1f);
    RunFrames(60);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 10.f, 1e-4f);
    EXPECT_EQ(spy.log, (std::vector<std::string>{"activated b from a", "finished b"}));
    // A finished blend must not report its end again on later frames.
    RunFrames(10);
    EXPECT_EQ(spy.log.size(), 2u);
}

TEST_F(Brain, PairOverridesPickTheBlendAndACutSwitchesAtOnce)
{
    brain->SetDefaultBlend({BlendStyle::Linear, 1.f});
    // Cameras are matched by the names of their objects, and "*" stands for any. An exact pair
    // comes first, then any -> to, then from -> any, and the default last; the order of the list
    // does not decide between these.
    brain->SetCustomBlends({{"a", "b", {BlendStyle::Cut, 0.f}},
                            {"*", "c", {BlendStyle::Linear, 4.f}},
                            {"b", "*", {BlendStyle::Linear, 0.5f}}});
    struct Case
    {
        const char* from;
        const char* to;
        BlendStyle style;
        float time;
    };
    const Case cases[] = {
        {"a", "b", BlendStyle::Cut, 0.f},     // exact pair
        {"b", "c", BlendStyle::Linear, 4.f},  // any -> c beats b -> any
        {"b", "a", BlendStyle::Linear, 0.5f}, // b -> any
        {"a", "d", BlendStyle::Linear, 1.f},  // the default
        {"", "b", BlendStyle::Linear, 1.f},   // from nothing
    };
    for (const Case& c : cases)
    {
        // The lookup needs names only, so the table is checked before a single camera exists.
        const CameraBlendDefinition& d =
            FindBlend(brain->GetCustomBlends(), brain->GetDefaultBlend(), c.from, c.to);
        EXPECT_EQ(d.style, c.style) << c.from << " -> " << c.to;
        EXPECT_FLOAT_EQ(d.time, c.time) << c.from << " -> " << c.to;
    }

    // The same rules through a running brain: a -> b cuts, and b -> c takes the 4 s of any -> c
    // and not the 0.5 s of b -> any.
    BrainSpy spy(*brain);
    MakeVcam("a", 10, {0, 0, 0});
    RunFrames(1);
    MakeVcam("b", 20, {4, 0, 0});
    RunFrames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(CameraPosition().x, 4.f);
    MakeVcam("c", 30, {8, 0, 0});
    RunFrames(1);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_FLOAT_EQ(brain->BlendDuration(), 4.f);
    // There is no "finished c" yet, its blend being one frame old.
    EXPECT_EQ(spy.log, (std::vector<std::string>{"activated a from none", "finished a", "activated b from a",
                                                 "finished b", "activated c from b"}));
}

TEST_F(Brain, AChangeMidBlendCarriesOnFromThePictureOfThatMoment)
{
    brain->SetDefaultBlend({BlendStyle::Linear, 2.f});
    MakeVcam("a", 10, {0, 0, 0});
    RunFrames(1);
    MakeVcam("b", 20, {10, 0, 0});
    RunFrames(60); // half way: x = 5
    const float before = CameraPosition().x;
    EXPECT_NEAR(before, 5.f, 0.1f);
    MakeVcam("c", 30, {5, 0, 10});
    RunFrames(1);
    // No jump: one frame into the new blend is one frame's step from where the picture was.
    EXPECT_NEAR(CameraPosition().x, before, 0.05f);
    // The new blend starts at z = 0 and covers 10 units in 120 frames, about 0.083 a frame.
    // Restarting from either a or b would show as a jump in x instead.
    EXPECT_LT(CameraPosition().z, 0.2f);
    // The full time applies because c is a third camera; only a return to the camera being left is
    // shortened.
    EXPECT_FLOAT_EQ(brain->BlendDuration(), 2.f);
    RunFor(2.0);
    EXPECT_NEAR(CameraPosition().z, 10.f, 1e-3f);
}

TEST_F(Brain, GoingBackToTheCameraABlendWasLeavingTakesOnlyTheTimeSpent)
{
    brain->SetDefaultBlend({BlendStyle::Linear, 2.f});
    VirtualCamera& a = MakeVcam("a", 10, {0, 0, 0});
    RunFrames(1);
    VirtualCamera& b = MakeVcam("b", 20, {10, 0, 0});
    RunFrames(30); // a quarter of the way
    b.SetPriority(0);
    RunFrames(1);
    ASSERT_EQ(brain->ActiveVirtualCamera(), &a);
    // 30 frames are 0.5 s of the 2 s, so the way back takes 0.5 s too. With the full 2 s the
    // camera would creep back over the short distance it had covered.
    EXPECT_NEAR(brain->BlendDuration(), 0.5f, 1e-4f);
    RunFor(0.5);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 0.f, 1e-4f);
}

TEST_F(Brain, CamerasDestroyedDuringABlendLeaveNoJumpBehind)
{
    brain->SetDefaultBlend({BlendStyle::Linear, 2.f});
    VirtualCamera& a = MakeVcam("a", 10, {0, 0, 0});
    RunFrames(1);
    MakeVcam("b", 20, {10, 0, 0});
    RunFrames(30);
    const float before = CameraPosition().x;
    // The outgoing side goes: the blend carries on from where that camera last was.
    Object::Destroy(&a.GetGameObject());
    RunFrames(1);
    // One more frame of the same linear blend: 10 units over 120 frames.
    EXPECT_NEAR(CameraPosition().x, before + 10.f / 120.f, 1e-3f);
    // The incoming side goes too: the next camera takes over from the picture of that moment.
    VirtualCamera& c = MakeVcam("c", 5, {before, 0, 10});
    Object::Destroy(&brain->ActiveVirtualCamera()->GetGameObject());
    // Taken after the destruction but before the next frame, so it is the last picture the live
    // camera b had a part in.
    const Vector3 picture = CameraPosition();
    RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &c);
    // c is about 10 units away, and the first frame of a 2 s linear blend covers 1/120 of that,
    // roughly 0.083. A cut would move the whole 10.
    EXPECT_LT(glm::length(CameraPosition() - picture), 0.2f);
    RunFor(2.0);
    EXPECT_NEAR(glm::length(CameraPosition() - Vector3(before, 0, 10)), 0.f, 1e-3f);
}

TEST_F(Brain, ForceCutEndsABlendAndMakesTheNextChangeACut)
{
    MakeVcam("a", 10, {0, 0, 0});
    RunFrames(1);
    MakeVcam("b", 20, {10, 0, 0});
    RunFrames(10);
    ASSERT_TRUE(brain->IsBlending());
    // Only 10 of the 120 frames have run; the next one has to stand on b all the same.
    brain->ForceCut();
    RunFrames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(CameraPosition().x, 10.f);
    // No blend is running this time, so the request is kept until the next change, which would
    // otherwise take the default 2 s.
    brain->ForceCut();
    MakeVcam("c", 30, {20, 0, 0});
    RunFrames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(CameraPosition().x, 20.f);
}

TEST_F(Brain, BlendsCountScaledTimeUnlessToldOtherwise)
{
    MakeVcam("a", 10, {0, 0, 0});
    RunFrames(1);
    MakeVcam("b", 20, {10, 0, 0});
    RunFrames(1);
    Time::SetTimeScale(0.f);
    // Read after time has stopped, as the value that 30 more frames must not move.
    const float elapsed = brain->BlendElapsed();
    RunFrames(30);
    EXPECT_FLOAT_EQ(brain->BlendElapsed(), elapsed);
    brain->SetIgnoreTimeScale(true);
    RunFrames(30);
    // 30 frames at 1/60 s of unscaled time, counted although the scale is still 0.
    EXPECT_NEAR(brain->BlendElapsed(), elapsed + 0.5f, 1e-3f);
    // The time scale is shared by the whole program and not part of the brain, so it is put back
    // before the test ends.
    Time::SetTimeScale(1.f);
}

TEST_F(Brain, WithoutVirtualCamerasTheCameraIsLeftAloneAndABrainWithoutCameraSaysSo)
{
    // With nothing to show, the brain must not write to the camera, or a camera placed by hand
    // would be moved.
    camera->GetTransform().SetPosition({1, 2, 3});
    RunFrames(3);
    EXPECT_EQ(CameraPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(brain->HasOutput());

    // In place before the brain is made, so the warning is caught whichever frame it comes in.
    Anvil::Test::LogCapture log;
    GameObject& bare = GameObject::Create("Bare");
    CameraBrain& orphan = bare.AddComponent<CameraBrain>();
    MakeVcam("a", 10, {5, 0, 0});
    RunFrames(3);
    // Once in three frames: the warning must not repeat each frame.
    EXPECT_EQ(log.Count(Severity::Warning, "has no Camera to drive"), 1);
    // The missing Camera stops only the writing; the brain still chooses a camera and works out
    // its picture.
    EXPECT_EQ(orphan.Output().position, Vector3(5, 0, 0));
}
} // namespace
} // namespace Anvil
