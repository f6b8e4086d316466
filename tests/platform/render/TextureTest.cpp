/*
 * Checks the pixel storage of Texture2D, its PNG reading and writing, and the way render targets
 * are cleared, blitted and read back through NullBackend. The texture tests build small pictures
 * and compare pixels after a round trip or a faulty input. The target tests draw views without any
 * objects, so a clear colour is all that reaches the canvas. Reading goes through a global active
 * target, which has to be set before ReadPixels and is reset afterwards. The backend is global as
 * well while it is active.
 */
#include "platform/render/NullBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>

namespace Anvil
{
namespace
{
// Red grows with x and green with y, so a flipped or mirrored picture differs from the source.
// Alpha switches between 0.5 and 1 from pixel to pixel, starting with 0.5 at (0, 0).
std::shared_ptr<Texture2D> Pattern(int aW, int aH, TextureFormat aFormat)
{
    auto t = std::make_shared<Texture2D>(aW, aH, aFormat);
    for (int y = 0; y < aH; ++y)
        for (int x = 0; x < aW; ++x)
            t->SetPixel(x, y, Color(x / float(aW), y / float(aH), 0.25f, (x + y) % 2 ? 1.f : 0.5f));
    t->Apply();
    return t;
}

TEST(Texture2D, PngRoundTripKeepsPixelsOrientationAndFormat)
{
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24})
    {
        // Width and height differ and are odd, so that swapped sides or a wrong row length would
        // show.
        const auto source = Pattern(7, 5, format);
        const auto png = source->EncodeToPNG();
        ASSERT_FALSE(png.empty());

        // The file's first row is the top of the picture.
        int w = 0, h = 0, channels = 0;
        // The last argument asks for four bytes per pixel in raw, while channels still receives
        // the count stored in the file, 3 or 4.
        stbi_uc* raw = stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &channels, 4);
        ASSERT_NE(raw, nullptr);
        EXPECT_EQ(channels, format == TextureFormat::RGB24 ? 3 : 4);
        // Row 0 is the bottom one, so the top left pixel is at y = 4, with green 4 / 5 = 0.8. A
        // flipped file would give 0 here. The tolerance of 0.003 is less than one byte step, 1 /
        // 255.
        const Color topLeft = source->GetPixel(0, 4);
        EXPECT_NEAR(raw[0] / 255.f, topLeft.r, 0.003f);
        EXPECT_NEAR(raw[1] / 255.f, topLeft.g, 0.003f);
        // The buffer belongs to stb_image and must be released by its own function.
        stbi_image_free(raw);

        // The starting size does not matter: loading takes size and format from the file.
        Texture2D back(1, 1);
        ASSERT_TRUE(back.LoadImage(png));
        EXPECT_EQ(back.Width(), 7);
        EXPECT_EQ(back.Height(), 5);
        EXPECT_EQ(back.Format(), format);
        EXPECT_EQ(back.Pixels(), source->Pixels());
    }
}

TEST(Texture2D, Rgb24KeepsAlphaOpaque)
{
    Texture2D t(2, 2, TextureFormat::RGB24);
    t.SetPixel(1, 1, Color(1, 0, 0, 0.2f));
    EXPECT_EQ(t.GetPixel(1, 1), Color(1, 0, 0, 1));
}

TEST(Texture2D, CorruptBytesAreReportedAndChangeNothing)
{
    Anvil::Test::LogCapture log;
    auto t = Texture2D::Solid(3, 3, Color::Green());
    const auto before = t->Pixels();
    // The bytes begin like a PNG signature and then break off, so the failure comes from decoding
    // and not from a missing file.
    const std::vector<std::uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(t->LoadImage(junk, "Chair_0.png"));
    EXPECT_FALSE(t->LoadImage({}, "empty.png"));
    EXPECT_EQ(t->Width(), 3);
    EXPECT_EQ(t->Pixels(), before);
    EXPECT_TRUE(log.Contains("Chair_0.png"));
    EXPECT_TRUE(log.Contains("empty.png"));
    EXPECT_EQ(Texture2D::LoadFromFile("/nonexistent/dir/x.png"), nullptr);
    EXPECT_TRUE(log.Contains("cannot open /nonexistent/dir/x.png"));
}

TEST(Texture2D, FileRoundTrip)
{
    const auto path = (std::filesystem::temp_directory_path() / "render_texture_roundtrip.png").string();
    const auto source = Pattern(4, 4, TextureFormat::RGBA32);
    ASSERT_TRUE(source->SavePNG(path));
    const auto back = Texture2D::LoadFromFile(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Pixels(), source->Pixels());
    std::remove(path.c_str());
}

TEST(Texture2D, PixelAccessClampsReadsAndIgnoresOutOfRangeWrites)
{
    auto t = Texture2D::Checker(4, 4, 2, Color::Black(), Color::White());
    EXPECT_EQ(t->GetPixel(0, 0), Color::Black());
    EXPECT_EQ(t->GetPixel(2, 0), Color::White());
    // Each coordinate is clamped by itself: x = -5 becomes 0 and y = 100 becomes 3.
    EXPECT_EQ(t->GetPixel(-5, 100), t->GetPixel(0, 3));
    const auto before = t->Pixels();
    // Reads are clamped but writes are not. Column 4 is just past the last one, 3, and the write
    // is dropped, or it would have painted a border pixel red.
    t->SetPixel(4, 0, Color::Red());
    t->SetPixel(0, -1, Color::Red());
    EXPECT_EQ(t->Pixels(), before);
    const auto version = t->Version();
    t->SetPixel(0, 0, Color::Red());
    t->Apply();
    EXPECT_NE(t->Version(), version);

    auto g = Texture2D::VerticalGradient(1, 3, Color::Black(), Color::White());
    // A byte cannot hold exactly 0.5. The nearest values, 127 / 255 = 0.498 and 128 / 255 = 0.502,
    // both lie within the tolerance.
    EXPECT_NEAR(g->GetPixel(0, 1).r, 0.5f, 0.003f);
    EXPECT_NEAR(g->GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 0.003f);
    g->FlipVertically();
    EXPECT_EQ(g->GetPixel(0, 0), Color::White());
}

TEST(RenderTexture, CaptureReadsTheActiveTargetThroughTheBackend)
{
    NullBackend backend;
    RenderBackend::SetActive(&backend);
    RenderTexture canvas(8, 4);
    CameraData camera;
    camera.target = &canvas;
    camera.clearColor = Color(1, 0, 0, 1);
    backend.BeginFrame(16, 16);
    // With nothing to draw, a view amounts to its clear, here over the full viewport.
    backend.RenderView(camera, {}, {});
    // Only the left half of a second pass clears to blue.
    camera.viewport = {0.f, 0.f, 0.5f, 1.f};
    camera.clearColor = Color::Blue();
    backend.RenderView(camera, {}, {});
    backend.EndFrame();

    RenderTexture::SetActive(&canvas);
    Texture2D capture(8, 4, TextureFormat::RGB24, Color::Black());
    capture.ReadPixels({0, 0, canvas.Width(), canvas.Height()}, 0, 0);
    capture.Apply();
    RenderTexture::SetActive(nullptr);
    // Half of 8 columns is 4, so columns 0 to 3 are blue and 4 to 7 keep the red of the first
    // pass.
    EXPECT_EQ(capture.GetPixel(0, 0), Color::Blue());
    EXPECT_EQ(capture.GetPixel(7, 3), Color::Red());

    // Blit replaces the whole target, scaled.
    backend.Blit(*Texture2D::Solid(2, 2, Color::Green()), canvas);
    RenderTexture::SetActive(&canvas);
    capture.ReadPixels({0, 0, 8, 4}, 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(capture.GetPixel(3, 2), Color::Green());
    // The backend is a local object, so the global pointer is reset before it goes out of scope.
    RenderBackend::SetActive(nullptr);
}

TEST(RenderTexture, AClearAfterABlitOrAPartialClearStillPaintsTheWholeTarget)
{
    // The backend skips a whole clear to the colour the target already holds everywhere; a blit or a
    // partial clear in between must not be mistaken for that.
    NullBackend backend;
    RenderBackend::SetActive(&backend);
    RenderTexture canvas(8, 4);
    CameraData camera;
    camera.target = &canvas;
    const auto read = [&](int aX, int aY)
    {
        RenderTexture::SetActive(&canvas);
        Texture2D capture(8, 4, TextureFormat::RGB24, Color::Black());
        capture.ReadPixels({0, 0, 8, 4}, 0, 0);
        capture.Apply();
        RenderTexture::SetActive(nullptr);
        return capture.GetPixel(aX, aY);
    };
    // The width is a fraction of the target: 1 clears all 8 columns and 0.5 the left 4. Each clear
    // is a whole frame of its own.
    const auto clear = [&](const Color& aColor, float aWidth)
    {
        camera.clearColor = aColor;
        camera.viewport = {0.f, 0.f, aWidth, 1.f};
        backend.BeginFrame(16, 16);
        backend.RenderView(camera, {}, {});
        backend.EndFrame();
    };
    clear(Color::Red(), 1.f);
    // The same colour twice is the case that may be skipped, and the target must still read red.
    clear(Color::Red(), 1.f);
    EXPECT_EQ(read(7, 3), Color::Red());
    backend.Blit(*Texture2D::Solid(2, 2, Color::Green()), canvas);
    clear(Color::Red(), 1.f);
    EXPECT_EQ(read(3, 2), Color::Red()) << "the blit was painted over";
    clear(Color::Blue(), 0.5f);
    EXPECT_EQ(read(0, 0), Color::Blue());
    // Red was also the last whole clear before the blue one. If the backend still took the target
    // to be red everywhere, it would skip this clear and leave the left half blue.
    clear(Color::Red(), 1.f);
    EXPECT_EQ(read(0, 0), Color::Red()) << "the partial clear was painted over";
    RenderBackend::SetActive(nullptr);
}

TEST(RenderTexture, ADestroyedActiveTargetReadsAsTheScreenAndIsFreed)
{
    NullBackend backend;
    {
        auto canvas = std::make_unique<RenderTexture>(4, 4);
        RenderTexture::SetActive(canvas.get());
        backend.Blit(*Texture2D::Solid(1, 1, Color::Red()), *canvas);
        // Blitting to a target makes the backend keep an entry for it, which is what has to go
        // away later.
        EXPECT_EQ(backend.CachedTargets(), 1u);
    }
    EXPECT_EQ(RenderTexture::Active(), nullptr);
    // The canvas was destroyed while active at the end of the block above. Its cache entry has to
    // be gone once a further frame has run.
    backend.BeginFrame(4, 4);
    backend.EndFrame();
    EXPECT_EQ(backend.CachedTargets(), 0u);
}
} // namespace
} // namespace Anvil
