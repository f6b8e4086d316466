/*
 * Runs PaintCanvas in a small scene without a graphics backend, where it paints on the CPU. Each
 * test builds a quad, runs a frame so that the canvas sets itself up, and then checks the layers,
 * the image, the material or the log. Together they cover how the canvas takes over the existing
 * texture, which material slots it paints, how stamps reach its image and its render texture, and
 * how a pick is mapped through texture tiling.
 */
#include "platform/paint/PaintCanvas.h"

#include "platform/render/RenderTexture.h"
#include "tests/platform/paint/PaintFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
using PaintCanvasTest = Test::PaintFixture;

TEST_F(PaintCanvasTest, HeadlessCanvasesStartFromTheMainTextureAndTheMaterialShowsThePaint)
{
    const auto checker = Texture2D::Checker(32, 32, 4, Color::Black(), Color::White());
    GameObject& quad = MakeQuad("Board", {0, 0, 0}, checker);
    RunFrames(1);
    // Read only after the frame has run: mode, layers and image are the result of the canvas's
    // start.
    auto& canvas = *quad.GetComponent<PaintCanvas>();
    ASSERT_EQ(canvas.Mode(), PaintMode::Cpu);
    ASSERT_EQ(canvas.LayerCount(), 1);
    const Texture2D& image = *canvas.Image();
    ASSERT_EQ(image.Width(), kCanvas);
    // Twice the size: every texel of the checker covers two by two of the canvas.
    for (int y = 0; y < kCanvas; y += 7)
        for (int x = 0; x < kCanvas; x += 5)
            EXPECT_EQ(image.GetPixel(x, y), checker->GetPixel(x / 2, y / 2)) << x << "," << y;
    auto* renderer = quad.GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->GetSharedMaterial()->GetMainTexture().get(), &image)
        << "the renderer's own material shows the canvas";
}

TEST_F(PaintCanvasTest, ASourceOfAnotherShapeGivesEachCanvasTexelItsNearestSourceTexel)
{
    // Wider and shorter than the canvas, neither a whole multiple: columns shrink, rows stretch.
    constexpr int w = 100, h = 24;
    // Red holds the column and green the row. Both stay below 256, so each source texel has a
    // colour of its own and a wrong pick cannot go unnoticed.
    auto source = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            source->SetPixel(x, y, Color(x / 255.f, y / 255.f, 0.5f, 1.f));
    source->Apply();
    GameObject& quad = MakeQuad("Board", {0, 0, 0}, source);
    RunFrames(1);
    const Texture2D& image = *quad.GetComponent<PaintCanvas>()->Image();
    ASSERT_EQ(image.Width(), kCanvas);
    // Integer division picks the source texel: canvas column 2 reads 2 * 100 / 64 = 3, so source
    // column 2 is skipped, while rows 0 to 2 all read row 0 and row 3 reads row 1. The last texel
    // reads (98, 23), still inside the source.
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x)
            ASSERT_EQ(image.GetPixel(x, y), source->GetPixel(x * w / kCanvas, y * h / kCanvas))
                << x << "," << y;
}

TEST_F(PaintCanvasTest, StampsLandOnTheImageAndTheRenderTextureReadsTheSame)
{
    GameObject& quad = MakeQuad("Board", {0, 0, 0});
    RunFrames(1);
    auto& canvas = *quad.GetComponent<PaintCanvas>();
    PaintBrush brush;
    brush.size = 0.25f; // 16 texels across
    brush.hardness = 1.f;
    brush.color = Color(0.f, 0.f, 1.f, 1.f);
    const Vector2 centres[] = {{0.5f, 0.5f}};
    canvas.Stamp(centres, brush);
    EXPECT_EQ(canvas.StampCount(), 1);
    // The centre 0.5 falls at 32 on the 64-texel canvas and the radius is 8 texels, so (32, 32) is
    // painted and (2, 2) is far outside.
    EXPECT_EQ(canvas.Image()->GetPixel(32, 32), Color(0.f, 0.f, 1.f, 1.f));
    EXPECT_EQ(canvas.Image()->GetPixel(2, 2), Color::White());

    RenderTexture* target = canvas.PaintTexture();
    ASSERT_TRUE(target);
    Texture2D read(kCanvas, kCanvas);
    // ReadPixels reads from the active render texture, so the target is made active first and
    // released afterwards, leaving no global state behind for later tests.
    RenderTexture::SetActive(target);
    read.ReadPixels({0, 0, kCanvas, kCanvas}, 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(read.Pixels(), canvas.Image()->Pixels());
}

TEST_F(PaintCanvasTest, EverySlotIsPaintedUnlessTheCanvasNamesSome)
{
    // Made without a canvas, so that both materials are in place before one is added.
    GameObject& quad = MakeQuad("Board", {0, 0, 0}, nullptr, false);
    auto* renderer = quad.GetComponent<MeshRenderer>();
    renderer->SetSharedMaterials({std::make_shared<Material>("Unlit"), std::make_shared<Material>("Unlit")});
    auto& both = quad.AddComponent<PaintCanvas>();
    both.textureSize = 32;
    RunFrames(1);
    EXPECT_EQ(both.LayerCount(), 2);

    GameObject& other = MakeQuad("Other", {0, 5, 0}, nullptr, false);
    other.GetComponent<MeshRenderer>()->SetSharedMaterials(
        {std::make_shared<Material>("Unlit"), std::make_shared<Material>("Unlit")});
    auto& one = other.AddComponent<PaintCanvas>();
    // The renderer has slots 0 and 1 only. Slot 7 is skipped with a warning, and slot 1 must still
    // get its layer.
    one.materialSlots = {1, 7};
    ::Anvil::Test::LogCapture log;
    RunFrames(1);
    EXPECT_EQ(one.LayerCount(), 1);
    EXPECT_EQ(log.Count(Severity::Warning, "material slot 7 does not exist"), 1);
    EXPECT_EQ(other.GetComponent<MeshRenderer>()->GetSharedMaterials()[0]->GetMainTexture(), nullptr)
        << "slot 0 keeps its look";
}

TEST_F(PaintCanvasTest, ACanvasWithNothingToPaintSaysSoOnceAndPaintsNothing)
{
    GameObject& bare = GameObject::Create("Bare");
    auto& canvas = bare.AddComponent<PaintCanvas>();
    ::Anvil::Test::LogCapture log;
    // Two frames, so that a warning repeated every frame would be counted twice.
    RunFrames(2);
    EXPECT_EQ(canvas.Mode(), PaintMode::None);
    EXPECT_EQ(canvas.PaintTexture(), nullptr);
    const Vector2 centre[] = {{0.5f, 0.5f}};
    // Stamping without a layer is allowed and must not raise the count.
    canvas.Stamp(centre, PaintBrush{});
    EXPECT_EQ(canvas.StampCount(), 0);
    EXPECT_EQ(log.Count(Severity::Warning, "\"Bare\" has no renderer"), 1);
}

TEST_F(PaintCanvasTest, TilingOfTheMainTextureMapsTheHitIntoTheCanvas)
{
    GameObject& quad = MakeQuad("Tiled", {0, 0, 0}, Texture2D::Solid(8, 8, Color::White()));
    quad.GetComponent<MeshRenderer>()->GetSharedMaterial()->SetTextureScale("_MainTex", {2.f, 1.f});
    RunFrames(1);
    MeshHit hit;
    ASSERT_TRUE(quad.GetComponent<PaintCanvas>()->Pick(RayAt({0.5f, 0.f, 0.f}), 100.f, hit));
    // u 0.75 on the mesh is 1.5 on the tiled texture: 0.5 once it wraps.
    EXPECT_NEAR(hit.uv.x, 0.5f, 1e-4f);
    // v has a scale of 1, so the middle of the quad stays at 0.5.
    EXPECT_NEAR(hit.uv.y, 0.5f, 1e-4f);
}
} // namespace
} // namespace Anvil
