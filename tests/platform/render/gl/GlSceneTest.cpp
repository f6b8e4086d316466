/*
 * One frame goes from scene components through the render system to the framebuffer and back as
 * pixels. The backend and screen size are made active before the scene is built, and both are
 * global, so the test puts them back before it ends.
 */
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/render/gl/GlContext.h"
#include "platform/scene/GameObject.h"

#include "tests/platform/render/RenderSceneFixture.h"
#include "tests/platform/render/gl/GlTestContext.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
using RenderScene = Test::RenderSceneFixture;

// The whole path on the GPU: components, light, camera, render system, read-back.
TEST_F(RenderScene, OffscreenFrameShowsTheLitBox)
{
    // Declared first, the context outlives every use below and is destroyed at the end of the
    // test.
    Anvil::Test::GlTestContext gl(120, 200);
    if (!gl.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context here: " << gl.error;
    auto& context = gl.context;
    RenderBackend::SetActive(gl.backend.get());
    Screen::SetSize(context->DrawableWidth(), context->DrawableHeight());

    auto& box = MakeBox("Piece", {0, 0, 0});
    box.GetMaterial()->SetColor(Color(1.f, 0.6f, 0.1f));
    box.GetTransform().SetEulerAngles({20, 30, 0});
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    Camera& camera = MakeCamera("Main", ~0u);
    camera.SetBackgroundColor(Color::Black());
    RunFrames(1);
    const auto shot = context->ReadFramebuffer();
    RenderBackend::SetActive(nullptr);
    // The projection to pixels depends on the current screen size, so it is taken before the
    // default size returns.
    const Vector3 centre = camera.WorldToScreenPoint({0, 0, 0});
    Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);

    const Color c = shot->GetPixel(int(centre.x), int(centre.y));
    EXPECT_GT(c.r, 0.3f);
    // The material's 1 to 0.1 ratio of red to blue has to survive the lighting.
    EXPECT_GT(c.r, c.b + 0.2f);
    EXPECT_EQ(shot->GetPixel(2, 2), Color::Black());
}
} // namespace
} // namespace Anvil
