// The renderer's growth points on the GPU: shader files (and their errors), multisampled targets
// with their resolve, full-screen passes of designer shaders, and the key light's shadow map.
#include "platform/render/CameraMath.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShadowPass.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/render/gl/GlContext.h"

#include "tests/platform/render/gl/GlTestContext.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Anvil
{
namespace
{
// Side in pixels of the square context and of most targets, which is why SetUp builds the
// projection with an aspect of 1.
constexpr int Size = 96;

// The context is costly state shared by the suite, while the temporary directory, camera and quad
// are new for each test because gtest builds a fresh fixture object per test. A test either hands
// a draw list to Draw or runs BeginFrame, its passes, ReadPixels and EndFrame itself.
class GlPass : public Anvil::Test::SceneFixture
{
  protected:
    static void SetUpTestSuite() { gl = new Anvil::Test::GlTestContext(Size, Size); }
    static void TearDownTestSuite()
    {
        delete gl;
        gl = nullptr;
    }
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The skip returns from SetUp with backend still null, and gtest then leaves the test body
        // out but still calls TearDown. The base SetUp therefore has to come before this line.
        if (!gl->Ready()) GTEST_SKIP() << "no OpenGL 3.3 context here: " << gl->error;
        backend = gl->backend.get();
        std::filesystem::create_directories(dir.Path() + "/Shaders/Test");
        // Shader names are looked up below this root, so "Test/Broken" stands for
        // Shaders/Test/Broken.glsl in the temporary directory.
        Shader::SetSourceRoot(dir.Path());
        // From z = -4 with a 60 degree field of view the half height seen at z = 0 is 4 * tan(30)
        // = 2.31. The 2x2 quad thus reaches 1 / 2.31 of the way to the border, about 21 of 48
        // pixels, and leaves a margin in the clear colour.
        camera.view = CameraMath::View({0, 0, -4}, Math::Identity());
        camera.projection = CameraMath::Perspective(60.f, 1.f, 0.3f, 50.f);
        camera.position = {0, 0, -4};
        camera.clearColor = Color::Black();
    }
    void TearDown() override { SceneFixture::TearDown(); }

    // aTarget's pixels after drawing aList into it.
    std::vector<std::uint8_t> Draw(RenderTexture& aTarget, const DrawList& aList,
                                   const Lighting& aLighting = {})
    {
        // The target goes into a copy, so the fixture's camera does not keep a pointer to a target
        // that lives on a test's stack.
        CameraData view = camera;
        view.target = &aTarget;
        backend->BeginFrame(Size, Size);
        backend->Render(view, aLighting, aList);
        std::vector<std::uint8_t> px;
        backend->ReadPixels(&aTarget, {0, 0, aTarget.Width(), aTarget.Height()}, px);
        backend->EndFrame();
        return px;
    }
    // Expects tightly packed rows of four bytes per pixel and checks no bounds. In a 96 wide
    // image, pixel (48, 48) starts at byte (48 * 96 + 48) * 4 = 18624.
    static Color Pixel(const std::vector<std::uint8_t>& aPixels, int aWidth, int aX, int aY)
    {
        const std::uint8_t* p = &aPixels[(std::size_t(aY) * aWidth + aX) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }

    static Anvil::Test::GlTestContext* gl;
    GlBackend* backend = nullptr;
    Anvil::Test::TempDir dir;
    CameraData camera;
    std::shared_ptr<Mesh> quad = Primitives::Quad({2, 2});
};
Anvil::Test::GlTestContext* GlPass::gl = nullptr;

TEST_F(GlPass, AShaderFileThatDoesNotCompileNamesFileAndLineAndDrawsMagenta)
{
    dir.Write("Shaders/Test/Broken.glsl", R"(#include "Engine.glsl"
#ifdef VERTEX_SHADER
layout(location = 0) in vec3 aPosition;
void main() { gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0)); }
#endif
#ifdef FRAGMENT_SHADER
out vec4 oColor;
void main()
{
    oColor = vec4(undeclaredThing, 1.0);
}
#endif
)");
    // Capturing starts before the material exists, so the error is caught whether it is reported
    // on loading or at the first draw.
    Anvil::Test::LogCapture log;
    Material broken("Test/Broken");
    ASSERT_EQ(broken.GetShader()->GetName(), "Test/Broken");
    DrawList list;
    list.Add({quad.get(), &broken, Matrix4(1.f), 0});
    RenderTexture target(Size, Size);
    const auto px = Draw(target, list);
    EXPECT_EQ(log.Count(Severity::Error, "Shaders/Test/Broken.glsl:10:"), 1) << log.Dump();
    EXPECT_EQ(log.Count(Severity::Error, "fragment stage"), 1) << log.Dump();
    EXPECT_EQ(Pixel(px, Size, Size / 2, Size / 2), Color(1, 0, 1, 1));
    // Reported once, not every frame.
    Draw(target, list);
    // The search text has no line number this time, so a count of 1 also means that no second
    // error names the file.
    EXPECT_EQ(log.Count(Severity::Error, "Shaders/Test/Broken.glsl"), 1);
}

TEST_F(GlPass, AMultisampledTargetResolvesSoftEdgesWhenRead)
{
    Material white("Unlit");
    DrawList list;
    // The turn of 0.4 radians slants all four edges; edges along the pixel grid could give no
    // partly covered pixels at any sample count.
    list.Add({quad.get(), &white, glm::rotate(Matrix4(1.f), 0.4f, Vector3(0, 0, 1)), 0});
    auto edgeShades = [&](int aSamples)
    {
        RenderTexture target(Size, Size, 24, RenderTextureFormat::Color32, aSamples);
        const auto px = Draw(target, list);
        int partial = 0;
        // White on black makes the red byte a measure of coverage. A plain average of four samples
        // gives about 64, 128 or 191 for a partly covered pixel, all inside these limits, while
        // one sample gives 0 or 255.
        for (std::size_t i = 0; i < px.size(); i += 4)
            if (px[i] > 20 && px[i] < 235) ++partial;
        return partial;
    };
    EXPECT_EQ(edgeShades(1), 0);
    EXPECT_GT(edgeShades(4), Size); // the slanted edges get in-between shades all along
}

TEST_F(GlPass, AMultisampledTargetIsResolvedWhenSampledAsAMaterialTexture)
{
    RenderTexture canvas(32, 32, 24, RenderTextureFormat::Color32, 4);
    Material orange("Unlit");
    orange.SetColor(Color(1, 0.5f, 0));
    DrawList first;
    // Scaled by 10 the quad is 20 units wide against about 4.6 in view, so it fills the canvas and
    // the texel sampled later is orange wherever it lies.
    first.Add({quad.get(), &orange, glm::scale(Matrix4(1.f), Vector3(10.f)), 0});
    Draw(canvas, first);
    Material shows("Unlit");
    // The canvas lives on the stack, so the shared pointer gets a deleter that does nothing. The
    // canvas must outlive the material, which holds here because it is declared first.
    shows.SetMainTexture(std::shared_ptr<Texture>(&canvas, [](Texture*) {}));
    DrawList second;
    second.Add({quad.get(), &shows, Matrix4(1.f), 0});
    RenderTexture target(Size, Size);
    const auto px = Draw(target, second);
    const Color c = Pixel(px, Size, Size / 2, Size / 2);
    EXPECT_NEAR(c.r, 1.f, 0.02f);
    EXPECT_NEAR(c.g, 0.5f, 0.02f);
}

TEST_F(GlPass, APassRunsADesignerShaderOverTheSourceInsideItsViewport)
{
    // Only a fragment stage is written here, so the vertex stage and the vUV it passes on have to
    // come from the include.
    dir.Write("Shaders/Test/Invert.glsl", R"(// Inverts colour, scaled by _Amount.
#pragma property float _Amount 1
#include "FullScreen.glsl"
#ifdef FRAGMENT_SHADER
in vec2 vUV;
out vec4 oColor;
uniform sampler2D _MainTex;
uniform float _Amount;
void main()
{
    vec4 c = texture(_MainTex, vUV);
    oColor = vec4(mix(c.rgb, 1.0 - c.rgb, _Amount), 1.0);
}
#endif
)");
    auto source = Texture2D::Solid(4, 4, Color(0.2f, 0.4f, 0.8f));
    Material invert("Test/Invert");
    RenderTexture target(Size, Size);
    backend->BeginFrame(Size, Size);
    // The first pass paints the whole target black, which gives the half outside the second pass's
    // viewport a known value to keep.
    backend->Blit(Texture2D::Solid(2, 2, Color::Black()).get(), &target);
    // The rectangle is in fractions of the target: x from 0.5 with width 0.5 covers columns 48 to
    // 95. The checks read column 72 inside it and column 24 outside.
    backend->Blit(source.get(), &target, &invert, Rect{0.5f, 0.f, 0.5f, 1.f});
    std::vector<std::uint8_t> px;
    backend->ReadPixels(&target, {0, 0, Size, Size}, px);
    backend->EndFrame();
    const Color inside = Pixel(px, Size, Size * 3 / 4, Size / 2);
    // With _Amount at 1 each channel becomes one minus the source: 0.2, 0.4 and 0.8 turn into 0.8,
    // 0.6 and 0.2.
    EXPECT_NEAR(inside.r, 0.8f, 0.02f);
    EXPECT_NEAR(inside.g, 0.6f, 0.02f);
    EXPECT_NEAR(inside.b, 0.2f, 0.02f);
    EXPECT_EQ(Pixel(px, Size, Size / 4, Size / 2), Color(0, 0, 0, 1));
    EXPECT_GE(backend->Stats().passes, 2);

    // The material's float reaches the uniform of the same name.
    invert.SetFloat("_Amount", 0.f);
    backend->BeginFrame(Size, Size);
    // Without a rectangle the pass covers the whole target, so the centre can be read. An _Amount
    // of 0 leaves blue at 0.8, where the inverted value would be 0.2.
    backend->Blit(source.get(), &target, &invert);
    backend->ReadPixels(&target, {0, 0, Size, Size}, px);
    backend->EndFrame();
    EXPECT_NEAR(Pixel(px, Size, Size / 2, Size / 2).b, 0.8f, 0.02f);
}

TEST_F(GlPass, AShadowFallsUnderACasterAndNotBesideIt)
{
    Shader::SetSourceRoot({});
    const auto plane = Primitives::Plane({6, 6});
    const auto cube = Primitives::Box({1, 1, 1});
    Material floor("Lit"), block("Lit");
    DrawList list;
    // The two flags at the end keep the floor out of the shadow map but let it receive shadows.
    list.Add({plane.get(), &floor, glm::translate(Matrix4(1.f), Vector3(0, -1, 0)), 0, false, true});
    list.Add({cube.get(), &block, glm::translate(Matrix4(1.f), Vector3(0, 0.2f, 0)), 0});
    // The light straight down, the camera above and in front, so the floor behind the cube shows.
    camera.view = CameraMath::View({0, 3, -5}, Math::Euler(30, 0, 0));
    camera.position = {0, 3, -5};
    DirectionalLight key{Vector3(0.f, -1.f, 0.f), Color::White(), 1.f, LightShadows::Soft, 1.f};
    ShadowSettings settings;
    settings.strength = 1.f;
    ShadowPass pass;
    auto floorAt = [&](bool aShadows, const Vector3& aWorld)
    {
        // Lighting is built anew in each call, so a shadow map set by an earlier call cannot reach
        // the run without shadows.
        Lighting lighting;
        lighting.ambient = Color(0.2f, 0.2f, 0.2f);
        lighting.lights = {key};
        RenderTexture target(Size, Size);
        CameraData view = camera;
        view.target = &target;
        // Clearing the counters here makes the draw count checked below that of the shadow pass
        // alone.
        backend->ResetStats();
        backend->BeginFrame(Size, Size);
        if (aShadows)
        {
            // The shadow pass has to run before the camera's render, because it fills
            // lighting.shadow, which that render then reads. EXPECT is used since gtest's ASSERT
            // macros need a function returning void.
            EXPECT_TRUE(pass.Render(*backend, list, key, settings, Vector3(0.f), lighting));
            EXPECT_EQ(lighting.shadow.map, pass.Map().get());
            EXPECT_EQ(backend->Stats().drawCalls, 1); // the floor does not cast
        }
        backend->Render(view, lighting, list);
        std::vector<std::uint8_t> px;
        backend->ReadPixels(&target, {0, 0, Size, Size}, px);
        backend->EndFrame();
        const Vector3 v = CameraMath::WorldToViewport(camera.view, camera.projection, aWorld);
        return Pixel(px, Size, int(v.x * Size), int(v.y * Size)).r;
    };
    // Light from straight above puts the shadow at x and z within 0.5 of the origin, so the first
    // point is inside and the second outside. The view ray to the first crosses z = -0.5 at y of
    // about -0.303, just below the cube's underside at -0.3; a point further back would be hidden
    // by the cube.
    const Vector3 under(0, -1, 0.45f), beside(1.6f, -1, 0.f);
    // At full strength the shadow leaves little more than the ambient 0.2. The last check reads
    // the same point without the pass, which shows that the darkness comes from the map.
    EXPECT_LT(floorAt(true, under), 0.4f);
    EXPECT_GT(floorAt(true, beside), 0.8f);
    EXPECT_GT(floorAt(false, under), 0.8f);
}
} // namespace
} // namespace Anvil
