#pragma once
// PaintCanvas: a paintable surface. On the object that draws it (a
// MeshRenderer or SkinnedMeshRenderer), each painted material slot gets a
// paint texture of `textureSize` squared, initialised from the material's
// _MainTex (white when it has none), and the slot's own material shows that
// texture from then on.
//
// Two ways to paint, chosen when the canvas sets up:
//  - Gpu: the active backend draws geometry; stamps go into a RenderTexture
//    through GpuStampPass, and that render texture is the material's _MainTex.
//  - Cpu: headless (the null backend); stamps are blended into a Texture2D
//    on the CPU (StampDisc), which is the material's _MainTex, and the
//    render texture is brought up to date from it when someone reads it.
// Either way PaintTexture() is the render texture holding the painting, so a
// capture reads it the same way in both.
//
// Pick() meets the drawn mesh itself (MeshPick), so the texture coordinates
// are those of the texel under the ray. Every material of a canvas is
// painted at the same texture coordinates (one slot's tiling and offset,
// the last one's, apply to all).
// The canvas sets up in Start, or at the first call that needs it.
// Main thread only.
#include "platform/paint/MeshPick.h"
#include "platform/paint/PaintBrush.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

#include <memory>
#include <span>
#include <vector>

namespace Anvil
{
class GpuStampPass;
class Material;
class RenderTexture;
class Texture2D;

enum class PaintMode
{
    None, // not set up (or nothing to paint: no renderer, no mesh)
    Gpu,
    Cpu,
};

class PaintCanvas : public Component
{
  public:
    static constexpr int DefaultSize = 1024;

    int textureSize = DefaultSize;  // width and height of each paint texture
    std::vector<int> materialSlots; // the slots painted; empty paints every slot

    PaintCanvas();
    ~PaintCanvas() override;

    // Makes the paint textures (once); false, with a warning naming the object, when there is nothing to
    // paint.
    bool Setup();
    [[nodiscard]] PaintMode Mode() const { return _mode; }
    [[nodiscard]] int LayerCount() const { return static_cast<int>(_layers.size()); }

    // The render texture of the slot set up last, up to date with every stamp; null when nothing is painted.
    RenderTexture* PaintTexture();
    // The render texture of layer aLayer (in the order of the slots), up to date; null when out of range.
    RenderTexture* PaintTexture(int aLayer);
    // Cpu mode: the image stamps are blended into (layer in slot order); null otherwise.
    [[nodiscard]] const Texture2D* Image(int aLayer = 0) const;

    // The drawn mesh under aRay within aMaxDistance; uv in the paint textures' space.
    [[nodiscard]] bool Pick(const Ray& aRay, float aMaxDistance, MeshHit& aHit);
    // Stamps aBrush at every centre (texture units) into every layer.
    void Stamp(std::span<const Vector2> aCentres, const PaintBrush& aBrush);
    // Stamps drawn since the canvas was set up (per layer).
    [[nodiscard]] long long StampCount() const { return _stamps; }

    void Start() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(TypeBuilder<PaintCanvas>& aType);

  private:
    struct Layer
    {
        int slot = 0;
        std::shared_ptr<Material> material;
        std::shared_ptr<RenderTexture> target;
        std::shared_ptr<Texture2D> image; // Cpu mode
        bool targetStale = false;         // Cpu mode: the image has stamps the target lacks
    };
    void SyncTarget(Layer& aLayer);

    PaintMode _mode = PaintMode::None;
    bool _triedSetup = false;
    std::vector<Layer> _layers;
    Vector4 _uvTransform{1, 1, 0, 0}; // tiling and offset of the last slot's _MainTex
    std::unique_ptr<GpuStampPass> _pass;
    FalloffTable _falloff;
    long long _stamps = 0;
};
} // namespace Anvil
