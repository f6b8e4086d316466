// The receiver on a camera moving through volumes, with real triggers: the blend at the inner and
// outer shapes, between two volumes, the reset on leaving, and the copy the camera renders with.
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/postfx/PostFx.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
// Makes a profile whose exposure alone tells how far a blend has gone: against a designer at 0, a
// volume at 2 shows 1 when halfway in.
std::shared_ptr<PostProcessProfile> Exposure(float aEv)
{
    auto p = std::make_shared<PostProcessProfile>();
    p->colorGrading.enabled = true;
    p->colorGrading.settings.basic.postExposure = aEv;
    return p;
}

// Builds a camera and volumes from real components and lets frames drive the blend. MakeCamera has
// to run before RenderedExposure, which goes through the receiver pointer it sets.
class VolumeScene : public Anvil::Test::SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Time::SetFixedFrameTime(0.02f); // one physics step a frame
        designer = Exposure(0.f);
        // The profiles made by Exposure do not enable vignette, so this gives leaving a volume
        // something to restore.
        designer->vignette.enabled = true;
    }
    // A camera with the post-processing layer and a receiver (a small trigger sphere and a body).
    GameObject& MakeCamera(const Vector3& aAt, bool aWithProfile = true)
    {
        GameObject& go = GameObject::Create("Main Camera");
        go.GetTransform().SetPosition(aAt);
        go.AddComponent<Camera>();
        auto& layer = go.AddComponent<PostProcessLayer>();
        if (aWithProfile) layer.SetProfile(designer);
        go.AddComponent<SphereCollider>().SetRadius(0.1f);
        auto& body = go.AddComponent<Rigidbody>();
        // Starts kinematic, so a test can tell that the body was changed after this point.
        body.SetKinematic(true);
        // The receiver is added last, when the layer, collider and body it works with are already
        // on the object.
        receiver = &go.AddComponent<PostProcessVolumeReceiver>();
        return go;
    }
    // No collider is added by hand: the volume is expected to bring its own trigger, sized from
    // aOuter.
    PostProcessVolume& Sphere(const Vector3& aAt, float aInner, float aOuter, float aEv)
    {
        GameObject& go = GameObject::Create("Sphere Volume");
        go.GetTransform().SetPosition(aAt);
        auto& v = go.AddComponent<PostProcessVolume>();
        v.SetSphere(aInner, aOuter);
        v.SetProfile(Exposure(aEv));
        return v;
    }
    PostProcessVolume& Box(const Vector3& aAt, const Vector3& aInner, const Vector3& aOuter, float aEv)
    {
        GameObject& go = GameObject::Create("Box Volume");
        go.GetTransform().SetPosition(aAt);
        go.GetTransform().SetEulerAngles({0, 90, 0}); // its local x is the world's -z
        auto& v = go.AddComponent<PostProcessVolume>();
        v.SetBox(aInner, aOuter);
        v.SetProfile(Exposure(aEv));
        return v;
    }
    // Reads the profile on the layer, the one the camera renders with, not the receiver's copy
    // directly. The layer must have a profile, as the pointer is used unchecked.
    [[nodiscard]] float RenderedExposure() const
    {
        return receiver->GetGameObject()
            .GetComponent<PostProcessLayer>()
            ->GetProfile()
            ->colorGrading.settings.basic.postExposure;
    }

    std::shared_ptr<PostProcessProfile> designer;
    // Not owned; it points at the component on the camera made last.
    PostProcessVolumeReceiver* receiver = nullptr;
};

TEST_F(VolumeScene, TheCameraBlendsTowardsEachVolumeItMovesThroughAndBackBetweenThem)
{
    Sphere({0, 0, 0}, 1.f, 3.f, 2.f);
    // Inner 2 x 2 x 6, outer 4 x 4 x 8 in its own axes; turned, so world x runs along its z.
    Box({10, 0, 0}, {2, 2, 6}, {4, 4, 8}, -1.f);
    GameObject& camera = MakeCamera({-6, 0, 0});
    struct Case
    {
        float x;
        const char* where;
        float exposure;
    };
    // One camera visits the positions in order, so each row also shows that nothing lingers from
    // the row before. At x = -2.9 the sphere's share is (3 - 2.9) / 2 = 0.05, measured from the
    // camera's centre and not the edge of its collider. At x = 6.25 the camera is 3.75 from the
    // box, whose faces along that axis lie at 3 and 4, so the share is 0.25 of -1. Without the
    // turn, the outer face would be only 2 away and that row would read 0.
    const Case cases[] = {
        {-6.f, "outside everything", 0.f},
        {-2.9f, "just inside the sphere's outer shape", 2.f * 0.05f},
        {-2.f, "halfway into the sphere", 1.f},
        {-1.f, "at the sphere's inner shape", 2.f},
        {0.f, "at its centre", 2.f},
        {2.f, "halfway out the other side", 1.f},
        {5.f, "between the volumes", 0.f},
        {6.25f, "a quarter into the box (along its z)", -0.25f},
        {6.5f, "halfway in", -0.5f},
        {7.f, "at the box's inner face", -1.f},
        {10.f, "the box's centre", -1.f},
        {14.5f, "beyond the box", 0.f},
    };
    for (const Case& c : cases)
    {
        camera.GetTransform().SetPosition({c.x, 0, 0});
        // The position is set in one jump, so frames must run before the triggers and the blend
        // can follow it.
        RunFrames(2);
        EXPECT_NEAR(RenderedExposure(), c.exposure, 1e-4f) << c.where << " (x = " << c.x << ")";
    }
}

TEST_F(VolumeScene, LeavingAVolumeRestoresTheDesignersSettingsAndGroups)
{
    auto& volume = Sphere({0, 0, 0}, 1.f, 3.f, 2.f);
    // Works on a copy of the volume's profile and hands it back through SetProfile, leaving the
    // one already in use untouched.
    auto volumeProfile = std::make_shared<PostProcessProfile>(*volume.GetProfile());
    volumeProfile->bloom.enabled = true;
    volumeProfile->vignette.enabled = false;
    volume.SetProfile(volumeProfile);
    GameObject& camera = MakeCamera({0, 0, 0});
    RunFrames(2);
    const PostProcessProfile* copy = receiver->GetProfileCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->bloom.enabled);
    EXPECT_FALSE(copy->vignette.enabled);
    camera.GetTransform().SetPosition({6, 0, 0});
    RunFrames(2);
    // Reads through the pointer taken before the move, so the receiver must keep the same copy
    // object. Full equality is possible because bloom's settings are the defaults in both
    // profiles; only its switch had changed.
    EXPECT_EQ(*copy, *designer);
}

TEST_F(VolumeScene, TheCameraRendersWithACopyAndTheDesignerProfileIsNeverChanged)
{
    Sphere({0, 0, 0}, 1.f, 3.f, 2.f);
    // A copy by value: the designer pointer is shared with the layer, so a second pointer would
    // show any change on both sides of the comparison.
    const PostProcessProfile before = *designer;
    GameObject& camera = MakeCamera({0, 0, 0});
    RunFrames(2);
    auto* layer = camera.GetComponent<PostProcessLayer>();
    EXPECT_EQ(layer->GetProfile(), receiver->GetProfileCopy());
    EXPECT_NE(layer->GetProfile(), designer.get());
    EXPECT_EQ(receiver->GetOriginalProfile(), designer.get());
    EXPECT_FLOAT_EQ(RenderedExposure(), 2.f);
    EXPECT_EQ(*designer, before);
    // The body meets triggers without falling: non-kinematic, no gravity; the collider a trigger.
    const auto* body = camera.GetComponent<Rigidbody>();
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(camera.GetComponent<SphereCollider>()->IsTrigger());
    EXPECT_NEAR(camera.GetTransform().GetPosition().y, 0.f, 1e-4f);
}

TEST_F(VolumeScene, ACameraWithoutAProfileSaysSoAndVolumesLeaveItAlone)
{
    // Capturing begins before the camera exists, so the message is caught whether it comes during
    // setup or in a frame.
    Anvil::Test::LogCapture log;
    Sphere({0, 0, 0}, 1.f, 3.f, 2.f);
    GameObject& camera = MakeCamera({0, 0, 0}, false);
    // Several frames run, so a count of 1 also shows that the error is not repeated per frame.
    RunFrames(3);
    EXPECT_EQ(log.Count(Severity::Error, "No Post ProcessingProfile added to camera!"), 1) << log.Dump();
    EXPECT_EQ(receiver->GetProfileCopy(), nullptr);
    EXPECT_EQ(camera.GetComponent<PostProcessLayer>()->GetProfile(), nullptr);
}

TEST_F(VolumeScene, AVolumeSizesItsTriggerFromItsOuterShape)
{
    auto& sphere = Sphere({0, 0, 0}, 1.f, 3.f, 0.f);
    // No frame has run yet, so the trigger must be right as soon as the shape is set.
    const auto* collider = sphere.GetGameObject().GetComponent<SphereCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->GetRadius(), 3.f);
    EXPECT_TRUE(collider->IsTrigger());
    // A scaled volume scales both shapes with its collider.
    sphere.GetTransform().SetLocalScale(Vector3(2.f));
    // At scale 2 the shapes reach 2 and 6, so distance 4 gives (6 - 4) / (6 - 2) = 0.5; unscaled,
    // it would lie outside.
    EXPECT_FLOAT_EQ(sphere.PercentageAt({4.f, 0, 0}), 0.5f);
}
} // namespace
} // namespace Anvil
