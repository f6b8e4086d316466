/*
 * Draws a batch of brush stamps as one mesh of textured quads. Draw rebuilds the mesh from the
 * stamp centres, picks the brush tip through Tip and hands a single item to the backend. The tip
 * supplies only the shape, in its alpha, while the vertex colours carry the paint colour, so one
 * tip serves every colour. Tips are built on first use and kept in the current Context.
 */
#include "platform/paint/GpuStampPass.h"

#include "platform/base/Context.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Anvil
{
namespace
{
constexpr int kTipSteps = 64;

struct PaintTipState
{
    std::vector<std::shared_ptr<Texture2D>> tips = std::vector<std::shared_ptr<Texture2D>>(kTipSteps + 1);
};

PaintTipState& PaintTipGlobals()
{
    return Context::Current().Get<PaintTipState>();
}
} // namespace

std::shared_ptr<Texture2D> GpuStampPass::Tip(float aHardness)
{
    // Rounding to a step bounds the cache at 65 tips, 0 to 64 inclusive. A hardness of 0.7 gives
    // 44.8, so step 45, and the tip is built for 45/64 = 0.703.
    const int step = static_cast<int>(std::lround(std::clamp(aHardness, 0.f, 1.f) * kTipSteps));
    std::shared_ptr<Texture2D>& tip = PaintTipGlobals().tips[static_cast<std::size_t>(step)];
    if (tip) return tip;
    const float hardness = static_cast<float>(step) / kTipSteps;
    tip = std::make_shared<Texture2D>(TipSize, TipSize, TextureFormat::RGBA32, Color::White());
    tip->SetName("Brush tip " + std::to_string(step) + "/" + std::to_string(kTipSteps));
    tip->SetWrapMode(WrapMode::Clamp);
    auto& px = tip->MutablePixels();
    const float half = TipSize * 0.5f;
    for (int y = 0; y < TipSize; ++y)
        for (int x = 0; x < TipSize; ++x)
        {
            // Distances are taken at texel centres, so column 0 lies at (0.5 - 32) / 32 = -0.984
            // and the tip is symmetric. Corner texels are farther than 1 from the centre and get
            // no cover.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float cover = PaintBrush::Falloff(std::sqrt(dx * dx + dy * dy), hardness);
            px[(static_cast<std::size_t>(y) * TipSize + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(cover * 255.f));
        }
    tip->Apply();
    return tip;
}

GpuStampPass::GpuStampPass() : _mesh("Paint stamps"), _material("UnlitTransparent")
{
    _mesh.MarkDynamic();
    _material.SetName("Paint stamp");
}

void GpuStampPass::Draw(RenderBackend& aBackend, RenderTexture& aTarget, std::span<const Vector2> aCentres,
                        const PaintBrush& aBrush)
{
    if (aCentres.empty()) return;
    const float r = aBrush.size * 0.5f;
    _vertices.clear();
    _uvs.clear();
    _colors.clear();
    _triangles.clear();
    for (const Vector2& c : aCentres)
    {
        // Indices count from the start of the whole batch: the second stamp starts at vertex 4 and
        // uses 4, 5, 6 and 4, 6, 7.
        const auto first = static_cast<std::uint32_t>(_vertices.size());
        _vertices.insert(_vertices.end(), {Vector3(c.x - r, c.y - r, 0.f), Vector3(c.x - r, c.y + r, 0.f),
                                           Vector3(c.x + r, c.y + r, 0.f), Vector3(c.x + r, c.y - r, 0.f)});
        _uvs.insert(_uvs.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
        _colors.insert(_colors.end(), 4, aBrush.color);
        // Clockwise on the target: the backends treat clockwise faces as front faces.
        _triangles.insert(_triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    _mesh.SetVertices(_vertices);
    _mesh.SetUVs(_uvs);
    _mesh.SetColors(_colors);
    _mesh.SetTriangles(_triangles);
    _material.SetMainTexture(Tip(aBrush.hardness));

    CameraData view;
    view.projection = glm::ortho(0.f, 1.f, 0.f, 1.f, -1.f, 1.f);
    // Clearing here would wipe the paint of earlier batches, which the new stamps must blend over.
    view.clearFlags = ClearFlags::Nothing;
    view.target = &aTarget;
    view.frustumCulling = false;
    DrawItem item;
    item.mesh = &_mesh;
    item.material = &_material;
    const DrawItem* items[] = {&item};
    aBackend.RenderView(view, Lighting{}, items);
}
} // namespace Anvil
