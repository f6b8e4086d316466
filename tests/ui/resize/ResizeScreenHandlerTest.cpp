/*
 * Checks how the screen's pixel size becomes a virtual size of fixed height, and how world points
 * are placed on that virtual screen. The handler compares sizes as frames run and raises an event
 * with the size and scale, which the fixture collects in a list. Tests change the scripted screen
 * size, run frames and then read both the handler and the list.
 */
#include "ui/resize/ResizeScreenHandler.h"
#include "ui/resize/VirtualScreen.h"

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/ScreenFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Kiln;
using namespace Anvil;

namespace
{
struct Resize
{
    Vector2 size;
    float scale;
};

class ResizeScreenHandlerTest : public Kiln::Test::ScreenFixture
{
  protected:
    ResizeScreenHandler& MakeHandler()
    {
        auto& handler = GameObject::Create("Bootstrap").AddComponent<ResizeScreenHandler>();
        // The listener is added before any frame runs, so the event of the first frame is recorded
        // too.
        handler.OnResizeEvent([this](Vector2 aSize, float aScale) { resizes.push_back({aSize, aScale}); });
        return handler;
    }
    std::vector<Resize> resizes;
};

TEST_F(ResizeScreenHandlerTest, VirtualSizeFollowsTheScreenAspect)
{
    struct Case
    {
        int width, height;
        float expectedWidth, expectedScale;
    };
    ResizeScreenHandler& handler = MakeHandler();
    // The height stays 1792 and the width is 1792 * width / height, rounded up: 1080 x 2400 gives
    // 806.4, so 807. The scale is that width over 828. The last two cases share a virtual size,
    // yet the second still raises an event, since the pixel size changed.
    for (const Case& c :
         {Case{1080, 2340, 828, 1.f}, Case{1440, 2560, 1008, 1008.f / 828.f}, Case{828, 1792, 828, 1.f},
          Case{1080, 2400, 807, 807.f / 828.f}, Case{360, 800, 807, 807.f / 828.f}})
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        input.Script().Resize(c.width, c.height);
        // Cleared just before the frame, so the list holds what this size alone raised.
        resizes.clear();
        RunFrames(1);
        ASSERT_EQ(resizes.size(), 1u);
        EXPECT_FLOAT_EQ(handler.Width(), c.expectedWidth);
        EXPECT_FLOAT_EQ(handler.Height(), 1792.f);
        EXPECT_FLOAT_EQ(handler.Scale(), c.expectedScale);
        EXPECT_EQ(resizes[0].size, Vector2(c.expectedWidth, 1792.f));
        EXPECT_FLOAT_EQ(resizes[0].scale, c.expectedScale);
    }
}

TEST_F(ResizeScreenHandlerTest, OnlyTheFirstFrameAndRealChangesRaise)
{
    ResizeScreenHandler& handler = MakeHandler();
    EXPECT_FLOAT_EQ(handler.Width(), 828.f); // the reference size before the first frame
    RunFrames(5);
    EXPECT_EQ(resizes.size(), 1u);
    input.Script().Resize(1440, 2560);
    // The new size is reported once, not again in the frames that follow.
    RunFrames(5);
    EXPECT_EQ(resizes.size(), 2u);
}

TEST_F(ResizeScreenHandlerTest, WithoutAUIRootItAssertsAndKeepsTheReferenceSize)
{
    Object::Destroy(&root->GetGameObject());
    // The frame lets the destruction take effect before the handler looks for the root.
    RunFrames(1);
    Anvil::Test::LogCapture log;
    ResizeScreenHandler& handler = MakeHandler();
    EXPECT_EQ(log.Count(Severity::Assert, "Can't find UIRoot on the scene!"), 1);
    input.Script().Resize(1440, 2560);
    RunFrames(3);
    // Without a root the size change is neither taken over nor reported.
    EXPECT_TRUE(resizes.empty());
    EXPECT_FLOAT_EQ(handler.Width(), 828.f);
    EXPECT_FLOAT_EQ(handler.Height(), 1792.f);
}

TEST_F(ResizeScreenHandlerTest, WorldPointsMapOntoTheCentredVirtualScreen)
{
    GameObject& cam = GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    Camera& camera = cam.AddComponent<Camera>();
    cam.GetTransform().SetPosition({0, 0, -10});
    // The camera stands 10 units back and looks along z, so the world origin falls on the centre
    // of the screen.
    const Vector3 centre = VirtualScreen::WorldToUI(&camera, root, {0, 0, 0});
    EXPECT_NEAR(centre.x, 0.f, 1e-3);
    EXPECT_NEAR(centre.y, 0.f, 1e-3);
    const Vector3 right = VirtualScreen::WorldToUI(&camera, root, {1, 0, 0});
    EXPECT_GT(right.x, 0.f);
    // The result is a point on the flat screen, so the depth is dropped.
    EXPECT_EQ(right.z, 0.f);
    EXPECT_EQ(VirtualScreen::WorldToUI(nullptr, root, {1, 0, 0}), right); // the main camera
    // Without a root there is no screen to map onto, and the answer is zero whatever the point.
    EXPECT_EQ(VirtualScreen::WorldToUI(&camera, nullptr, {1, 2, 3}), Vector3(0, 0, 0));
}
} // namespace
