/*
 * Checks how a virtual camera works out its state each frame from a follow target, a look-at
 * target, damping and noise, and that the brain carries the result to the real camera. Most tests
 * make a single camera, so it is live and cut to on the first frame, with no blend to disturb the
 * positions. State() holds the picture with noise, while the object's own transform holds it
 * without. The last test builds the same parts from JSON and checks that their references and
 * settings arrive.
 */
#include "platform/vcam/VirtualCamera.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLoader.h"
#include "platform/scene/RefField.h"
#include "platform/vcam/CameraBrain.h"

#include "tests/platform/vcam/VcamFixture.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
// Moves its object in LateUpdate, as a late-moving target would.
struct LateMover : Component
{
    // Added once a frame; zero leaves the object where it is.
    Vector3 step{0.f};
    void LateUpdate() override { GetTransform().SetPosition(GetTransform().GetPosition() + step); }
};

class Vcam : public Test::VcamFixture
{
  protected:
    // Hands back the transform of a scene object, which the tests move directly; it stays valid as
    // long as that object lives.
    Transform& MakeTarget(const Vector3& aPosition)
    {
        GameObject& go = GameObject::Create("Target");
        go.GetTransform().SetPosition(aPosition);
        return go.GetTransform();
    }
};

TEST_F(Vcam, FollowKeepsTheOffsetInWorldOrTargetAxes)
{
    Transform& target = MakeTarget({1, 0, 0});
    VirtualCamera& v = MakeVcam("follow", 10);
    v.SetFollow(&target);
    v.SetFollowOffset({0, 2, -3});
    // Without damping the camera stands exactly at target plus offset each frame, which is why the
    // positions can be compared for equality.
    v.SetFollowDamping(Vector3(0.f));
    RunFrames(1);
    // Following moves the camera's own object as well as the real camera: (1, 0, 0) + (0, 2, -3).
    EXPECT_EQ(v.GetTransform().GetPosition(), Vector3(1, 2, -3));
    EXPECT_EQ(CameraPosition(), Vector3(1, 2, -3));

    target.SetRotation(Math::Euler(0.f, 90.f, 0.f));
    RunFrames(1);
    EXPECT_EQ(CameraPosition(), Vector3(1, 2, -3)); // world axes ignore the turn
    v.SetFollowSpace(FollowSpace::Target);
    RunFrames(1);
    // The offset turns with the target: its 3 units behind swing round to the side, while the 2
    // units up stay up.
    const Vector3 expected = Vector3(1, 0, 0) + Math::Euler(0.f, 90.f, 0.f) * Vector3(0, 2, -3);
    EXPECT_NEAR(glm::length(CameraPosition() - expected), 0.f, 1e-4f);
}

TEST_F(Vcam, DampingClosesNinetyNinePercentOfTheGapInTheDampingTime)
{
    Transform& target = MakeTarget({0, 0, 0});
    VirtualCamera& v = MakeVcam("follow", 10);
    v.SetFollow(&target);
    v.SetFollowOffset(Vector3(0.f));
    v.SetFollowDamping({1.f, 0.f, 1.f});
    RunFrames(1); // snaps on the first frame
    EXPECT_EQ(v.State().position, Vector3(0.f));
    target.SetPosition({10, 10, 0});
    // After t seconds of a 1 s damping, 0.01^t of the gap is left. Half a second leaves a tenth of
    // 10, so x is near 9; the full second leaves 0.1, so x is near 9.9.
    RunFrames(30);
    EXPECT_NEAR(v.State().position.y, 10.f, 1e-4f); // no damping on y
    EXPECT_GT(v.State().position.x, 8.f);
    EXPECT_LT(v.State().position.x, 9.5f);
    RunFrames(30);
    EXPECT_NEAR(v.State().position.x, 9.9f, 0.01f);
    // After Snap it is there at once.
    target.SetPosition({-5, 0, 0});
    // Drops the damping for the next update only; without it x would have covered just a small
    // part of the way from 9.9 to -5 in one frame.
    v.Snap();
    RunFrames(1);
    EXPECT_EQ(v.State().position.x, -5.f);
}

TEST_F(Vcam, LookAtTurnsTowardsTheTargetAndItsOffset)
{
    Transform& target = MakeTarget({0, 0, 10});
    VirtualCamera& v = MakeVcam("aim", 10, {0, 0, 0});
    v.SetLookAt(&target);
    // The aim point is (0, 0, 10) + (10, 0, 0), a direction halfway between the x and z axes.
    v.SetLookAtOffset({10, 0, 0});
    v.SetLookAtDamping(0.f);
    RunFrames(1);
    const Vector3 forward = v.State().rotation * Vector3(0, 0, 1);
    // The dot product of two unit vectors is 1 only when they point the same way, so this compares
    // directions without caring about roll.
    EXPECT_NEAR(glm::dot(forward, glm::normalize(Vector3(10, 0, 10))), 1.f, 1e-4f);
    EXPECT_NEAR(glm::dot(camera->GetTransform().Forward(), forward), 1.f, 1e-4f);
    // A target standing on the camera gives no direction; the rotation stays as it was.
    v.SetLookAtOffset(Vector3(0.f));
    target.SetPosition({0, 0, 0});
    RunFrames(1);
    // Normalizing a zero direction would give NaN, and this comparison would then fail.
    EXPECT_NEAR(glm::dot(v.State().rotation * Vector3(0, 0, 1), forward), 1.f, 1e-4f);
}

TEST_F(Vcam, ATargetMovedInLateUpdateIsSeenInTheSameFrame)
{
    Transform& target = MakeTarget({0, 0, 0});
    target.GetGameObject().AddComponent<LateMover>().step = {1, 0, 0};
    VirtualCamera& v = MakeVcam("follow", 10);
    v.SetFollow(&target);
    v.SetFollowOffset({0, 0, -5});
    v.SetFollowDamping(Vector3(0.f));
    RunFrames(3);
    EXPECT_FLOAT_EQ(target.GetPosition().x, 3.f);
    // A camera placed before the targets' LateUpdate would trail one step behind, at 2.
    EXPECT_FLOAT_EQ(CameraPosition().x, 3.f);
}

TEST_F(Vcam, NoiseShakesThePictureWithinItsAmplitudeAndLeavesTheTransformAlone)
{
    VirtualCamera& v = MakeVcam("shaky", 10, {0, 1, 0});
    RunFrames(10);
    EXPECT_EQ(v.State().position, Vector3(0, 1, 0)); // gain 0: still
    // The gain multiplies the preset's amplitudes. Up to here it was 0, which switches the noise
    // off completely.
    v.Noise().amplitudeGain = 2.f;
    float moved = 0.f, turned = 0.f;
    std::vector<Vector3> first;
    for (int i = 0; i < 120; ++i)
    {
        // Two seconds in single frames, so that every picture is checked and the largest shift and
        // turn are found.
        RunFrames(1);
        const Vector3 off = v.State().position - Vector3(0, 1, 0);
        first.push_back(off);
        moved = std::max(moved, glm::length(off));
        turned = std::max(turned, Math::Angle(v.State().rotation, Math::Identity()));
        // Noise goes into the state only. Written to the transform, it would become the starting
        // point of the next frame and the camera would wander off.
        EXPECT_EQ(v.GetTransform().GetPosition(), Vector3(0, 1, 0));
    }
    // The lower limits show that the camera does shake; with the upper ones alone a still camera
    // would pass.
    EXPECT_GT(moved, 0.01f);
    EXPECT_LT(moved, 2.f * 0.09f); // the Shake preset's amplitudes, doubled
    EXPECT_GT(turned, 0.2f);
    EXPECT_LT(turned, 2.f * 3.f);
    // The real camera gets the shaken state and not the resting transform.
    EXPECT_NEAR(glm::length(CameraPosition() - v.State().position), 0.f, 1e-5f);
    v.Noise().amplitudeGain = 0.f;
    RunFrames(1);
    // Exactly at rest again: the shake leaves nothing behind once the gain is 0.
    EXPECT_EQ(v.State().position, Vector3(0, 1, 0));
}

TEST_F(Vcam, DesignerDataWiresTargetsLensNoiseAndTheBrainsBlends)
{
    DataReport report;
    // The camera names its targets by object and component, and the blend names its cameras by
    // object name, with "*" for any. The Cut blend gives no time, since a cut needs none.
    const auto tmpl = TemplateLoader::FromText(R"({"name": "Rig", "children": [
        {"name": "Saw", "transform": {"position": [2, 0, 0]}},
        {"name": "sawCam", "tag": "VCam", "components": [{"type": "VirtualCamera", "priority": 30,
            "follow": {"ref": "Saw", "component": "Transform"}, "lookAt": {"ref": "Saw", "component": "Transform"},
            "followOffset": [0, 1, -2], "followDamping": [0, 0, 0], "lookAtDamping": 0,
            "lens": {"fieldOfView": 35}, "noise": {"preset": "Handheld", "amplitudeGain": 0.5}}]},
        {"name": "Eye", "components": [{"type": "Camera"}, {"type": "CameraBrain",
            "defaultBlend": {"style": "HardOut", "time": 0.75},
            "customBlends": [{"from": "*", "to": "sawCam", "blend": {"style": "Cut"}}]}]}]})",
                                               "Rigs/Rig.json", report);
    // The load report goes into the failure message, so a mistake in the JSON can be found from
    // the test's output.
    ASSERT_TRUE(tmpl) << report.FirstError();
    GameObject* rig = Instantiate(*tmpl);
    ASSERT_NE(rig, nullptr);
    const VirtualCamera* v =
        rig->GetTransform().Find("sawCam")->GetGameObject().GetComponent<VirtualCamera>();
    const CameraBrain* b = rig->GetTransform().Find("Eye")->GetGameObject().GetComponent<CameraBrain>();
    ASSERT_TRUE(v && b);
    EXPECT_EQ(v->GetPriority(), 30);
    // The reference has to lead to the Saw of this instance, the object just created beside the
    // camera, and not to anything in the template.
    EXPECT_EQ(v->GetFollow(), rig->GetTransform().Find("Saw"));
    EXPECT_EQ(v->GetLookAt(), rig->GetTransform().Find("Saw"));
    EXPECT_FLOAT_EQ(v->Lens().fieldOfView, 35.f);
    EXPECT_EQ(v->Noise().preset, NoisePreset::Handheld);
    EXPECT_EQ(b->GetDefaultBlend().style, BlendStyle::HardOut);
    EXPECT_FLOAT_EQ(b->GetDefaultBlend().time, 0.75f);
    ASSERT_EQ(b->GetCustomBlends().size(), 1u);
    EXPECT_EQ(b->GetCustomBlends()[0].blend.style, BlendStyle::Cut);
    RunFrames(1);
    // sawCam is the only virtual camera in the scene, so the first frame cuts to it and its lens
    // of 35 reaches the rig's own Camera below at once.
    EXPECT_EQ(b->ActiveVirtualCamera(), v);
    EXPECT_FLOAT_EQ(rig->GetTransform().Find("Eye")->GetGameObject().GetComponent<Camera>()->GetFieldOfView(),
                    35.f);
}
} // namespace
} // namespace Anvil
