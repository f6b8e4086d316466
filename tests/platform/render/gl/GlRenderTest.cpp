/*
 * Draw lists are rendered straight through the GL backend, with no scene or render system, and the
 * pixels that come back are checked. The suite creates one context and backend; SetUp gives each
 * test the same camera, light and blue clear colour. A test fills a DrawList with raw pointers to
 * meshes and materials, which must stay alive until Frame has begun, rendered, ended and read back
 * the picture. At then turns a world point into the pixel to look at, using the same camera
 * matrices as the draw. Some tests also look at the backend's caches, its log messages or the
 * saved PNG.
 */
#include "platform/render/CameraMath.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/render/gl/GlContext.h"

#include "tests/platform/render/gl/GlTestContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Anvil
{
namespace
{
constexpr int Width = 160;
constexpr int Height = 240;

// One offscreen context for the whole suite; Mesa's software rasteriser is enough.
class GlRender : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        gl = new Anvil::Test::GlTestContext(Width, Height);
        // Plain pointers into gl, which keeps ownership. They are null when creation failed, and
        // SetUp tests them for that.
        context = gl->context.get();
        backend = gl->backend.get();
        error = gl->error;
    }
    static void TearDownTestSuite()
    {
        // A failed or finished test may have left the backend active, so the global pointer is
        // cleared before its object is deleted.
        RenderBackend::SetActive(nullptr);
        delete gl;
        gl = nullptr;
        backend = nullptr;
        context = nullptr;
    }
    void SetUp() override
    {
        if (!context || !backend) GTEST_SKIP() << "no OpenGL 3.3 context here: " << error;
        camera.view = CameraMath::View(cameraPosition, Math::Identity());
        camera.projection = CameraMath::Perspective(60.f, float(Width) / float(Height), 0.3f, 50.f);
        camera.position = cameraPosition;
        // Opaque blue marks the background: the tests tell it from drawn surfaces by its full blue
        // and missing red.
        camera.clearColor = Color(0.f, 0.f, 1.f, 1.f);
        lighting.ambient = Color(0.3f, 0.3f, 0.3f);
        // The direction is the way the light travels. Its large +z part points away from the
        // camera, so faces turned towards the camera are lit.
        lighting.lights = {DirectionalLight{Vector3(0.3f, -0.5f, 1.f), Color::White(), 0.8f}};
    }

    std::shared_ptr<Texture2D> Frame(const DrawList& aList)
    {
        backend->BeginFrame(context->DrawableWidth(), context->DrawableHeight());
        backend->Render(camera, lighting, aList);
        backend->EndFrame();
        return context->ReadFramebuffer();
    }
    // The pixel where aWorld lands.
    Color At(const Texture2D& aShot, const Vector3& aWorld) const
    {
        // Viewport coordinates run from 0 to 1 with the origin at the bottom left, and the cast
        // rounds down to a pixel. The point must lie in view, or the pixel falls outside the
        // picture.
        const Vector3 v = CameraMath::WorldToViewport(camera.view, camera.projection, aWorld);
        return aShot.GetPixel(int(v.x * float(aShot.Width())), int(v.y * float(aShot.Height())));
    }
    // The same name with a lone vector is no pixel lookup: it builds the translation matrix that
    // places an item in a draw list.
    static Matrix4 At(const Vector3& aPosition) { return glm::translate(Matrix4(1.f), aPosition); }

    static Anvil::Test::GlTestContext* gl;
    static GlContext* context;
    static GlBackend* backend;
    static std::string error;
    Vector3 cameraPosition{0.f, 0.f, -6.f};
    CameraData camera;
    Lighting lighting;
    std::shared_ptr<Mesh> box = Primitives::Box({1, 1, 1});
};
Anvil::Test::GlTestContext* GlRender::gl = nullptr;
GlContext* GlRender::context = nullptr;
GlBackend* GlRender::backend = nullptr;
std::string GlRender::error;

// Compares each byte with the same channel of the first pixel, i % 4, so it relies on four bytes
// per pixel. An empty picture counts as uniform.
bool IsUniform(const Texture2D& aShot)
{
    const auto& px = aShot.Pixels();
    for (std::size_t i = 4; i < px.size(); ++i)
        if (px[i] != px[i % 4]) return false;
    return true;
}

TEST_F(GlRender, LitBoxAppearsWhereTheCameraProjectsIt)
{
    Material red("Lit"), green("Lit");
    red.SetColor(Color(0.9f, 0.1f, 0.1f));
    green.SetColor(Color(0.1f, 0.9f, 0.1f));
    DrawList list;
    // Red to the camera's right, green above.
    list.Add({box.get(), &red, At({1.2f, 0, 0}) * glm::rotate(Matrix4(1.f), 0.5f, Vector3(1, 1, 0)), 0});
    // At 6 units the view spans 3.46 up and 2.31 sideways from the middle. Red at x = 1.2
    // therefore lands near column 121 of 160, and green at y = 2 near row 189 of 240, counted from
    // the bottom.
    list.Add({box.get(), &green, At({0, 2.f, 0}), 0});
    const auto shot = Frame(list);
    ASSERT_EQ(shot->Width(), Width);
    EXPECT_FALSE(IsUniform(*shot));
    EXPECT_EQ(backend->Stats().drawCalls % 2, 0);

    const Color r = At(*shot, {1.2f, 0, 0});
    EXPECT_GT(r.r, 0.3f);
    EXPECT_LT(r.g, 0.2f);
    EXPECT_LT(r.b, 0.2f);
    const Color g = At(*shot, {0, 2.f, 0});
    EXPECT_GT(g.g, 0.3f);
    EXPECT_LT(g.r, 0.2f);
    // Lit, not flat: the turned red box shows faces of different brightness.
    const Vector3 v0 = CameraMath::WorldToViewport(camera.view, camera.projection, {1.2f, 0, 0});
    // Starting from the opposite extremes lets the first accepted pixel set both values. If no
    // pixel passed the background test, the difference would be -1 and the check would fail.
    float darkest = 1.f, brightest = 0.f;
    for (int dy = -20; dy <= 20; ++dy)
        for (int dx = -20; dx <= 20; ++dx)
        {
            const Color c = shot->GetPixel(int(v0.x * Width) + dx, int(v0.y * Height) + dy);
            if (c.b > 0.5f) continue; // background
            darkest = std::min(darkest, c.r);
            brightest = std::max(brightest, c.r);
        }
    EXPECT_GT(brightest - darkest, 0.2f);
    // Elsewhere the clear colour.
    EXPECT_EQ(At(*shot, {-1.5f, -2.f, 0}), Color(0, 0, 1, 1));

    // The PNG is upright: green (above) is in the file's upper rows.
    const auto path = (std::filesystem::temp_directory_path() / "render_gl_upright.png").string();
    ASSERT_TRUE(context->SaveScreenshot(path));
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    int w = 0, h = 0, n = 0;
    // Asking for 3 channels fixes the layout at three bytes per pixel whatever the PNG holds; n
    // receives the file's own channel count and is not used for indexing.
    unsigned char* raw = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 3);
    ASSERT_NE(raw, nullptr);
    const Vector3 v = CameraMath::WorldToViewport(camera.view, camera.projection, {0, 2.f, 0});
    // Image files start at the top row while the viewport starts at the bottom. With h = 240, row
    // 189 from below becomes 240 - 1 - 189 = 50.
    const int fileRow = h - 1 - int(v.y * float(h));
    const unsigned char* p = raw + (std::size_t(fileRow) * w + int(v.x * float(w))) * 3;
    EXPECT_GT(p[1], 80);
    EXPECT_LT(p[0], 60);
    // The buffer belongs to stb_image and has to be released by its own function.
    stbi_image_free(raw);
    // Setting KEEP_SHOT in the environment leaves the picture in the temporary directory for a
    // look by eye.
    if (!getenv("KEEP_SHOT")) std::remove(path.c_str());
}

TEST_F(GlRender, BackFacesAreCulledFrontFacesDrawn)
{
    const auto quad = Primitives::Quad({2, 2});
    Material white("Unlit");
    DrawList list;
    list.Add({quad.get(), &white, At({-1.2f, 0, 0}), 0}); // faces the camera
    // Half a turn around the vertical axis shows the quad's back to the camera without moving it,
    // so the blue found there means culling and not a missed position.
    list.Add({quad.get(), &white, At({1.2f, 0, 0}) * glm::rotate(Matrix4(1.f), 3.14159f, Vector3(0, 1, 0)),
              0}); // faces away
    const auto shot = Frame(list);
    EXPECT_EQ(At(*shot, {-1.2f, 0, 0}), Color::White());
    EXPECT_EQ(At(*shot, {1.2f, 0, 0}), Color(0, 0, 1, 1));
}

TEST_F(GlRender, StippleFadeShowsAShareOfPixelsByTransparency)
{
    Material fade("Stipple");
    fade.SetColor(Color::White());
    DrawList list;
    list.Add({box.get(), &fade, At({0, 0, 0}) * glm::scale(Matrix4(1.f), Vector3(3, 3, 1)), 0});
    auto share = [&](float aTransparency)
    {
        // The value works as a share shown: 0 draws nothing and 1 draws all pixels.
        fade.SetFloat("_Transparency", aTransparency);
        const auto shot = Frame(list);
        int shown = 0, total = 0;
        // The window of 20x20 pixels lies well inside the box, so its 400 pixels measure the
        // pattern alone. The tolerance of 0.07 allows 28 pixels either way. White differs from the
        // background only in red and green, hence the test on red beside the one on blue.
        for (int y = Height / 2 - 10; y < Height / 2 + 10; ++y)
            for (int x = Width / 2 - 10; x < Width / 2 + 10; ++x, ++total)
                if (shot->GetPixel(x, y).b < 0.9f || shot->GetPixel(x, y).r > 0.1f) ++shown;
        return float(shown) / float(total);
    };
    EXPECT_FLOAT_EQ(share(0.f), 0.f);
    EXPECT_NEAR(share(0.5f), 0.5f, 0.07f);
    EXPECT_NEAR(share(0.25f), 0.25f, 0.07f);
    EXPECT_FLOAT_EQ(share(1.f), 1.f);
}

TEST_F(GlRender, TransparentBlendsOverWhatIsBehind)
{
    const auto quad = Primitives::Quad({3, 3});
    Material glass("UnlitTransparent");
    glass.SetColor(Color(1, 1, 1, 0.5f));
    DrawList list;
    list.Add({quad.get(), &glass, At({0, 0, 0}), 0});
    const Color c = At(*Frame(list), {0, 0, 0});
    // Half white over blue gives red 0.5 * 1 + 0.5 * 0 = 0.5, while blue is 1 in both layers and
    // stays 1.
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 1.f, 0.02f);
}

TEST_F(GlRender, RenderTextureIsReadBackAndSampled)
{
    auto canvas = std::make_shared<RenderTexture>(64, 64);
    Material orange("Unlit");
    orange.SetColor(Color(1, 0.5f, 0));
    DrawList first;
    first.Add({box.get(), &orange, At({0, 0, 0}) * glm::scale(Matrix4(1.f), Vector3(20, 20, 1)), 0});
    CameraData toCanvas = camera;
    toCanvas.target = canvas.get();
    // The canvas is square, so it needs its own aspect of 1 instead of the portrait one.
    toCanvas.projection = CameraMath::Perspective(60.f, 1.f, 0.3f, 50.f);
    backend->BeginFrame(Width, Height);
    backend->Render(toCanvas, lighting, first);

    // Texture2D::ReadPixels takes no backend or source, so both have to be set as the active ones
    // around the call. The other calls here go to the backend directly.
    RenderBackend::SetActive(backend);
    RenderTexture::SetActive(canvas.get());
    Texture2D capture(64, 64, TextureFormat::RGB24, Color::Black());
    capture.ReadPixels({0, 0, 64, 64}, 0, 0);
    capture.Apply();
    RenderTexture::SetActive(nullptr);
    RenderBackend::SetActive(nullptr);
    EXPECT_NEAR(capture.GetPixel(32, 32).g, 0.5f, 0.02f);

    // The canvas as the main texture of a quad on screen.
    const auto quad = Primitives::Quad({3, 3});
    Material shows("Unlit");
    shows.SetMainTexture(canvas);
    DrawList second;
    second.Add({quad.get(), &shows, At({0, 0, 0}), 0});
    // Still the same frame: the canvas is sampled right after it was drawn, with no EndFrame
    // between.
    backend->Render(camera, lighting, second);
    backend->EndFrame();
    const Color c = At(*context->ReadFramebuffer(), {0, 0, 0});
    EXPECT_NEAR(c.r, 1.f, 0.02f);
    EXPECT_NEAR(c.g, 0.5f, 0.02f);
}

TEST_F(GlRender, DeadResourcesAreFreedAtTheEndOfTheFrame)
{
    Material lit("Lit");
    Frame(DrawList{}); // sweeps whatever earlier tests left behind
    // The caches are shared by the suite, so the checks compare with these counts and not with
    // zero.
    const std::size_t meshesBefore = backend->CachedMeshes(), texturesBefore = backend->CachedTextures();
    {
        auto temporary = Primitives::Sphere();
        lit.SetMainTexture(Texture2D::Checker(8, 8, 2, Color::White(), Color::Black()));
        DrawList list;
        list.Add({temporary.get(), &lit, At({0, 0, 0}), 0});
        Frame(list);
        EXPECT_EQ(backend->CachedMeshes(), meshesBefore + 1);
        EXPECT_EQ(backend->CachedTextures(), texturesBefore + 1);
        // The material outlives this block and would keep the texture alive. Dropping it here,
        // with the sphere going at the brace, leaves both resources without an owner.
        lit.SetMainTexture(nullptr);
    }
    // An empty frame is enough, since the sweep belongs to the end of the frame and not to what is
    // drawn.
    Frame(DrawList{});
    EXPECT_EQ(backend->CachedMeshes(), meshesBefore);
    EXPECT_EQ(backend->CachedTextures(), texturesBefore);
}

TEST_F(GlRender, BrokenMeshIsSkippedWithAWarning)
{
    Anvil::Test::LogCapture log;
    auto broken = std::make_shared<Mesh>("Broken");
    broken->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Three vertices allow the indices 0 to 2, so 7 points past the end.
    broken->SetTriangles({0, 1, 7});
    Material lit("Lit");
    DrawList list;
    list.Add({broken.get(), &lit, At({0, 0, 0}), 0});
    list.Add({box.get(), &lit, At({0, 0, 0}), 0});
    const auto shot = Frame(list);
    Frame(list);
    // Two frames were drawn, so a count of 1 shows that the warning is not repeated for the same
    // mesh.
    EXPECT_EQ(log.Count(Severity::Warning, "not drawing mesh 'Broken'"), 1);
    EXPECT_NE(At(*shot, {0, 0, 0}), Color(0, 0, 1, 1)); // the good box is still drawn
}
} // namespace
} // namespace Anvil
