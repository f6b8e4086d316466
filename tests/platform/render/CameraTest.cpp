/*
 * Checks the Camera component inside a scene: conversions between screen, viewport and world, the
 * pixels a rect or target texture gives it, and how the main camera and the ordered camera list
 * are found. The fixture fixes the screen at 414 x 896 before a test builds its cameras, so
 * expected pixel values can be worked out by hand. Screen points are in pixels with y counted
 * upwards, and their z is the distance ahead of the camera.
 */
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"

#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
class CameraComponent : public Test::SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Screen::SetSize(414, 896);
    }
    void TearDown() override
    {
        // The screen size belongs to no fixture object, so it would carry over into later tests if
        // it were not put back.
        Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
        SceneFixture::TearDown();
    }
    // Places the object before adding the Camera, so the component starts in its final pose. The
    // reference is good only as long as its GameObject lives.
    Camera& MakeCamera(const char* aName, Vector3 aPosition, Vector3 aEuler)
    {
        GameObject& go = GameObject::Create(aName);
        go.GetTransform().SetPosition(aPosition);
        go.GetTransform().SetEulerAngles(aEuler);
        return go.AddComponent<Camera>();
    }
};

// The tolerance is in the unit of the values compared: world units or pixels. Pixel round trips
// pass a wider 0.05, as one world unit can cover many pixels.
void ExpectNearWorld(const Vector3& aA, const Vector3& aB, float aTolerance = 2e-3f)
{
    EXPECT_NEAR(aA.x, aB.x, aTolerance);
    EXPECT_NEAR(aA.y, aB.y, aTolerance);
    EXPECT_NEAR(aA.z, aB.z, aTolerance);
}

TEST_F(CameraComponent, ScreenAndWorldPointsConvertBothWays)
{
    Camera& camera = MakeCamera("Cam", {2, 3, -10}, {20, 15, 0});
    // The screen centre, ten units ahead.
    const Vector3 ahead = camera.ScreenToWorldPoint({207, 448, 10});
    // (207, 448) is half of 414 x 896, so the point must lie on the forward axis.
    ExpectNearWorld(ahead, camera.GetTransform().GetPosition() + camera.GetTransform().Forward() * 10.f);
    for (const Vector3 screen : {Vector3(0, 0, 1), Vector3(414, 896, 30), Vector3(100, 700, 4.5f)})
        ExpectNearWorld(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(screen)), screen, 0.05f);
    // The way back, from world points that lie in front of this camera.
    for (const Vector3 world : {Vector3(0, 0, 0), Vector3(5, -2, 8)})
        ExpectNearWorld(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world, 0.01f);
    // Viewport and screen agree; the camera's right is the screen's right.
    const Vector3 right = camera.WorldToViewportPoint(ahead + camera.GetTransform().Right());
    EXPECT_GT(right.x, 0.5f);
    ExpectNearWorld(camera.ViewportToWorldPoint({0.5f, 0.5f, 10}), ahead);
}

TEST_F(CameraComponent, ScreenPointRaysStartAtTheNearPlaneThroughThePoint)
{
    Camera& camera = MakeCamera("Cam", {0, 5, -5}, {45, 0, 0});
    // The z of 1 has no say in where the ray starts: the origin is expected at the near plane's
    // distance.
    const Vector3 pointer(300, 200, 1);
    const Ray ray = camera.ScreenPointToRay(pointer);
    const Vector3 far = camera.WorldToScreenPoint(ray.GetPoint(20.f));
    EXPECT_NEAR(far.x, 300.f, 0.05f);
    EXPECT_NEAR(far.y, 200.f, 0.05f);
    EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.GetNearClipPlane(), 1e-3f);
}

TEST_F(CameraComponent, RectAndTargetTextureDefineThePixels)
{
    Camera& camera = MakeCamera("Cam", {0, 0, 0}, {0, 0, 0});
    // The rect holds fractions of the screen: 0.5 * 414 = 207 pixels wide and 0.5 * 896 = 448
    // high.
    camera.SetRect({0.5f, 0.f, 0.5f, 0.5f});
    EXPECT_EQ(camera.PixelWidth(), 207);
    EXPECT_EQ(camera.PixelHeight(), 448);
    // The centre of the rect's viewport is the centre of the lower right quarter of the screen.
    const Vector3 s = camera.ViewportToScreenPoint({0.5f, 0.5f, 1.f});
    // The rect starts at pixel 207, so its middle is 207 + 0.5 * 207 = 310.5; vertically it starts
    // at 0, giving 0.5 * 448 = 224.
    EXPECT_NEAR(s.x, 310.5f, 1e-3f);
    EXPECT_NEAR(s.y, 224.f, 1e-3f);
    // Back to the full rect, so the sizes below are the texture's own.
    camera.SetRect({0, 0, 1, 1});
    // The test keeps no pointer of its own, so the camera's shared ownership is what keeps the
    // texture alive.
    camera.SetTargetTexture(std::make_shared<RenderTexture>(256, 128));
    EXPECT_EQ(camera.PixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.f);
    EXPECT_EQ(camera.BuildData().target, camera.GetTargetTexture().get());
}

TEST_F(CameraComponent, MainIsTheTaggedCameraAndAllAreInDepthOrder)
{
    // Created in another order than their depths, so creation order cannot pass for depth order.
    // Extra keeps the default depth, which sorts between -1 and 10.
    Camera& ui = MakeCamera("UI", {0, 0, 0}, {0, 0, 0});
    ui.SetDepth(10);
    Camera& world = MakeCamera("World", {0, 0, 0}, {0, 0, 0});
    world.SetDepth(-1);
    Camera& extra = MakeCamera("Extra", {0, 0, 0}, {0, 0, 0});
    // Without the tag no camera is chosen, even though three are enabled.
    EXPECT_EQ(Camera::Main(), nullptr);
    world.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &world);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&world, &extra, &ui}));

    world.SetEnabled(false);
    // A disabled main camera is not replaced by one of the others.
    EXPECT_EQ(Camera::Main(), nullptr);
    extra.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&ui}));
    Object::Destroy(&ui.GetGameObject());
    EXPECT_TRUE(Camera::AllCameras().empty()); // dead at once, freed at the end of the frame
    // After this frame the object is freed, so ui must not be used any more.
    RunFrames(1);
    EXPECT_TRUE(Camera::AllCameras().empty());
}
} // namespace
} // namespace Anvil
