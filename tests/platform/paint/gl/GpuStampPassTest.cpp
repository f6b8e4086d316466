/*
 * Checks that painting on the GPU gives the same pixels as the software path. The fixture puts an
 * OpenGL context and its backend under the shared paint fixture, and Read copies a render target
 * back into a texture whose bytes can be compared. One test compares a fresh canvas with its
 * source texture exactly, the other compares stamps with a CPU rendering within a tolerance.
 */
#include "platform/paint/GpuStampPass.h"

#include "platform/paint/PaintCanvas.h"
#include "platform/paint/SoftwareStamp.h"
#include "platform/render/RenderTexture.h"
#include "tests/platform/paint/PaintFixture.h"
#include "tests/platform/render/gl/GlTestContext.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Anvil
{
namespace
{
// Canvases on the GPU: the same board and brushes as the headless tests, read back through the backend.
class GpuPaintTest : public Test::PaintFixture
{
  protected:
    void SetUp() override
    {
        PaintFixture::SetUp();
        gl = std::make_unique<::Anvil::Test::GlTestContext>(64, 64);
        // The skip leaves SetUp before the backend becomes active, but TearDown still runs, so it
        // has to cope with both states.
        if (!gl->Ready()) GTEST_SKIP() << "no OpenGL 3.3 context here: " << gl->error;
        RenderBackend::SetActive(gl->backend.get());
    }
    void TearDown() override
    {
        RenderBackend::SetActive(nullptr);
        PaintFixture::TearDown();
        // The context goes last because it owns the backend, and the base TearDown may still
        // release objects that were created on it.
        gl.reset();
    }
    static std::unique_ptr<Texture2D> Read(RenderTexture& aTarget)
    {
        auto out = std::make_unique<Texture2D>(aTarget.Width(), aTarget.Height());
        // ReadPixels takes its pixels from the active render target, so the target is bound only
        // around the call.
        RenderTexture::SetActive(&aTarget);
        out->ReadPixels({0, 0, aTarget.Width(), aTarget.Height()}, 0, 0);
        RenderTexture::SetActive(nullptr);
        return out;
    }

    std::unique_ptr<::Anvil::Test::GlTestContext> gl;
};

TEST_F(GpuPaintTest, ACanvasStartsFromItsMainTextureOnTheGpu)
{
    const auto checker =
        Texture2D::Checker(kCanvas, kCanvas, 8, Color(0.2f, 0.4f, 0.6f, 1.f), Color::White());
    GameObject& board = MakeQuad("Board", {0, 0, 0}, checker);
    RunFrames(1);
    auto& canvas = *board.GetComponent<PaintCanvas>();
    ASSERT_EQ(canvas.Mode(), PaintMode::Gpu);
    RenderTexture* target = canvas.PaintTexture();
    ASSERT_TRUE(target);
    EXPECT_EQ(board.GetComponent<MeshRenderer>()->GetSharedMaterial()->GetMainTexture().get(), target);
    EXPECT_EQ(Read(*target)->Pixels(), checker->Pixels());
}

TEST_F(GpuPaintTest, GpuStampsCoverWhatTheCpuStampsCover)
{
    GameObject& board = MakeQuad("Board", {0, 0, 0});
    RunFrames(1);
    auto& canvas = *board.GetComponent<PaintCanvas>();
    PaintBrush brush;
    brush.size = 0.25f;
    brush.hardness = 0.5f;
    brush.color = Color(0.1f, 0.3f, 0.9f, 1.f);
    const Vector2 centres[] = {{0.3f, 0.5f}, {0.6f, 0.55f}};
    canvas.Stamp(centres, brush);
    const auto read = Read(*canvas.PaintTexture());
    const Texture2D& gpu = *read;

    // The same stamps on the CPU.
    std::vector<std::uint8_t> cpu(kCanvas * kCanvas * 4, 255);
    FalloffTable table;
    table.Build(brush.hardness);
    // Centres are fractions of the canvas and size is a diameter. With kCanvas = 64 the radius is
    // 0.25 * 0.5 * 64 = 8 texels.
    for (const Vector2& c : centres)
        StampDisc({cpu, kCanvas, kCanvas}, c * float(kCanvas), brush.size * 0.5f * kCanvas, brush.color,
                  table);
    int worst = 0, painted = 0;
    for (std::size_t i = 0; i < cpu.size(); ++i)
    {
        worst = std::max(worst, std::abs(int(cpu[i]) - int(gpu.Pixels()[i])));
        // Counts texels by their red byte, which the brush pulls down towards 0.1. Without it, two
        // blank images would pass the comparison.
        painted += i % 4 == 0 && gpu.Pixels()[i] < 250;
    }
    EXPECT_LE(worst, 24) << "the tip texture is a sampled copy of the falloff";
    EXPECT_GT(painted, 200);
    // At 64 texels the first centre lies at (19.2, 32), so this texel shows the full brush colour.
    const Color centre = gpu.GetPixel(19, 32);
    EXPECT_NEAR(centre.b, 0.9f, 0.01f);
    EXPECT_NEAR(centre.r, 0.1f, 0.01f);
    EXPECT_EQ(gpu.GetPixel(60, 4), Color::White()) << "far from the stamps";
}
} // namespace
} // namespace Anvil
