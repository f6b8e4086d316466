#pragma once
// GpuStampPass: draws a batch of stamps into a render texture through the
// active backend, in one draw: a quad per stamp, textured with the brush tip
// of the batch's hardness (its alpha is PaintBrush::Falloff), blended over
// what the canvas holds. The view maps texture space [0, 1] onto the whole
// target, so stamp centres go in as they come out of a stroke.
// Main thread only; the pass keeps its mesh and buffers between batches.
#include "platform/paint/PaintBrush.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <span>
#include <vector>

namespace Anvil
{
class RenderBackend;
class RenderTexture;
class Texture2D;

class GpuStampPass
{
  public:
    static constexpr int TipSize = 64;

    GpuStampPass();

    // Stamps discs of aBrush (size, colour, hardness) at aCentres (texture units) into aTarget.
    void Draw(RenderBackend& aBackend, RenderTexture& aTarget, std::span<const Vector2> aCentres,
              const PaintBrush& aBrush);

    // The brush tip of that hardness (shared by every pass; hardness in 1/64 steps).
    [[nodiscard]] static std::shared_ptr<Texture2D> Tip(float aHardness);

  private:
    Mesh _mesh;
    Material _material;
    std::vector<Vector3> _vertices;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<std::uint32_t> _triangles;
};
} // namespace Anvil
