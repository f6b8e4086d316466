/*
 * Gives an object's materials textures that can be painted on, and stamps paint into them. Setup
 * runs once, from Start or from the first call that needs it, and replaces each chosen material's
 * main texture with a canvas holding the same picture. Pick turns a ray into canvas coordinates,
 * and Stamp paints at such coordinates in every layer. When the backend draws geometry, paint goes
 * straight into a layer's render texture; otherwise it goes into a CPU image, and the render
 * texture is brought up to date only when PaintTexture asks for it.
 */
#include "platform/paint/PaintCanvas.h"

#include "platform/base/Log.h"
#include "platform/paint/GpuStampPass.h"
#include "platform/paint/SoftwareStamp.h"
#include "platform/render/Material.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Anvil
{
namespace
{
constexpr int kMinSize = 16;
constexpr int kMaxSize = 4096;

// The pixels a texture holds, as an image: a render texture is read back through the backend.
std::shared_ptr<const Texture2D> SourcePixels(const std::shared_ptr<Texture>& aTexture)
{
    if (!aTexture) return nullptr;
    if (!aTexture->IsRenderTexture()) return std::static_pointer_cast<const Texture2D>(aTexture);
    auto copy = std::make_shared<Texture2D>(aTexture->Width(), aTexture->Height());
    // ReadPixels reads the active render texture, so the source is made active for the copy and
    // the previous one is put back for whoever was using it.
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(static_cast<RenderTexture*>(aTexture.get()));
    copy->ReadPixels({0, 0, aTexture->Width(), aTexture->Height()}, 0, 0);
    RenderTexture::SetActive(previous);
    return copy;
}

// aSource resampled (nearest texel) over the whole of aInto.
void Resample(const Texture2D& aSource, Texture2D& aInto)
{
    const int w = aInto.Width(), h = aInto.Height(), sw = aSource.Width(), sh = aSource.Height();
    auto& out = aInto.MutablePixels();
    const auto& in = aSource.Pixels();
    if (sw == w && sh == h)
    {
        std::memcpy(out.data(), in.data(), out.size());
        return;
    }
    // The source column of each canvas column once, not a division per texel (a canvas is a
    // million texels, set up on the frame its piece comes out).
    std::vector<std::size_t> columns(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x)
        columns[static_cast<std::size_t>(x)] = static_cast<std::size_t>(x) * sw / w * 4;
    for (int y = 0; y < h; ++y)
    {
        // The division by h must come before the multiplication by sw, so that the offset lands on
        // the start of a whole source row.
        const std::uint8_t* row = &in[static_cast<std::size_t>(y) * sh / h * sw * 4];
        std::uint8_t* to = &out[static_cast<std::size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x)
            std::memcpy(to + static_cast<std::size_t>(x) * 4, row + columns[static_cast<std::size_t>(x)], 4);
    }
}
} // namespace

PaintCanvas::PaintCanvas() = default;
// Destroying _pass needs the complete GpuStampPass type, which this file includes.
PaintCanvas::~PaintCanvas() = default;

void PaintCanvas::Start()
{
    Setup();
}

bool PaintCanvas::Setup()
{
    // A failed setup is not tried again, so its warning appears once and later calls return false
    // at once. _mode leaves None only after at least one layer exists, which lets the other
    // methods rely on _layers not being empty.
    if (_triedSetup) return _mode != PaintMode::None;
    _triedSetup = true;
    const std::string& who = GetGameObject().GetName();
    auto* renderer = GetGameObject().GetComponent<Renderer>();
    if (!renderer || !renderer->GetRenderMesh() || renderer->MaterialCount() == 0)
    {
        Log::Warning("PaintCanvas ► \"" + who +
                     "\" has no renderer with a mesh and a material; nothing to paint");
        return false;
    }
    const int size = std::clamp(textureSize, kMinSize, kMaxSize);
    if (size != textureSize)
        Log::Warning("PaintCanvas ► \"" + who + "\": textureSize " + std::to_string(textureSize) +
                     " is outside " + std::to_string(kMinSize) + " to " + std::to_string(kMaxSize) +
                     "; using " + std::to_string(size));
    std::vector<int> slots = materialSlots;
    // An empty list means every material slot of the renderer.
    if (slots.empty())
        for (int i = 0; i < renderer->MaterialCount(); ++i)
            slots.push_back(i);

    RenderBackend& backend = RenderBackend::Active();
    const PaintMode mode = backend.DrawsGeometry() ? PaintMode::Gpu : PaintMode::Cpu;
    renderer->GetMaterials(); // the renderer's own copies, so the paint stays on this object
    const auto& materials = renderer->GetSharedMaterials();
    for (int slot : slots)
    {
        if (slot < 0 || slot >= static_cast<int>(materials.size()) || !materials[slot])
        {
            Log::Warning("PaintCanvas ► \"" + who + "\": material slot " + std::to_string(slot) +
                         " does not exist (the renderer has " + std::to_string(materials.size()) +
                         "); skipped");
            continue;
        }
        Layer layer;
        layer.slot = slot;
        layer.material = materials[static_cast<std::size_t>(slot)];
        // The old texture's pixels and wrap mode are read before SetMainTexture puts the canvas in
        // its place. A material without a texture starts from plain white.
        const std::shared_ptr<Texture>& original = layer.material->GetMainTexture();
        const std::shared_ptr<const Texture2D> source = SourcePixels(original);
        layer.target = std::make_shared<RenderTexture>(size, size, 0);
        layer.target->SetName(who + " paint " + std::to_string(slot));
        if (original) layer.target->SetWrapMode(original->GetWrapMode());
        if (mode == PaintMode::Gpu)
        {
            backend.Blit(source ? *source : *Texture2D::Solid(1, 1, Color::White()), *layer.target);
            layer.material->SetMainTexture(layer.target);
        }
        else
        {
            layer.image = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, Color::White());
            layer.image->SetName(who + " paint " + std::to_string(slot));
            if (original) layer.image->SetWrapMode(original->GetWrapMode());
            if (source && source->Width() > 0 && source->Height() > 0) Resample(*source, *layer.image);
            layer.image->Apply();
            // The render texture has not received the image yet, so the first request for it must
            // copy the image over.
            layer.targetStale = true;
            layer.material->SetMainTexture(layer.image);
        }
        // Each layer overwrites this, so Pick works with the tiling and offset of the last one.
        _uvTransform = layer.material->GetTextureST("_MainTex");
        _layers.push_back(std::move(layer));
    }
    if (_layers.empty()) return false;
    _mode = mode;
    return true;
}

// Copies the CPU image to the render texture if stamps have changed it since the last copy. On the
// GPU path there is no image and nothing to do.
void PaintCanvas::SyncTarget(Layer& aLayer)
{
    if (!aLayer.targetStale || !aLayer.image) return;
    RenderBackend::Active().Blit(*aLayer.image, *aLayer.target);
    aLayer.targetStale = false;
}

// Without an index the last layer is meant, the same one whose tiling Pick uses.
RenderTexture* PaintCanvas::PaintTexture()
{
    if (!Setup()) return nullptr;
    return PaintTexture(LayerCount() - 1);
}

RenderTexture* PaintCanvas::PaintTexture(int aLayer)
{
    if (!Setup() || aLayer < 0 || aLayer >= LayerCount()) return nullptr;
    Layer& layer = _layers[static_cast<std::size_t>(aLayer)];
    SyncTarget(layer);
    return layer.target.get();
}

// Gives null on the GPU path, where layers hold no CPU image. Unlike PaintTexture it does not run
// Setup, so before setup there are no layers and the answer is null as well.
const Texture2D* PaintCanvas::Image(int aLayer) const
{
    if (aLayer < 0 || aLayer >= LayerCount()) return nullptr;
    return _layers[static_cast<std::size_t>(aLayer)].image.get();
}

bool PaintCanvas::Pick(const Ray& aRay, float aMaxDistance, MeshHit& aHit)
{
    if (!Setup()) return false;
    const auto* renderer = GetGameObject().GetComponent<Renderer>();
    const Mesh* mesh = renderer ? renderer->GetRenderMesh() : nullptr;
    if (!mesh || !PickMesh(*mesh, GetTransform().GetLocalToWorldMatrix(), aRay, aMaxDistance, aHit))
        return false;
    const Vector2 tiling(_uvTransform.x, _uvTransform.y), offset(_uvTransform.z, _uvTransform.w);
    if (tiling != Vector2(1.f) || offset != Vector2(0.f))
    {
        // The hit comes back in mesh coordinates, while the material shows the texture tiled and
        // shifted. The gradients scale with the tiling but ignore the offset, which is constant.
        // With a tiling of 2, a u of 0.75 becomes 1.5 and wraps to 0.5 on a repeating texture.
        aHit.uv = aHit.uv * tiling + offset;
        aHit.dUdWorld *= tiling.x;
        aHit.dVdWorld *= tiling.y;
        // A repeating texture wraps; where it wraps is a seam for the stroke.
        if (_layers.back().target->GetWrapMode() == WrapMode::Repeat) aHit.uv -= glm::floor(aHit.uv);
    }
    return true;
}

void PaintCanvas::Stamp(std::span<const Vector2> aCentres, const PaintBrush& aBrush)
{
    if (aCentres.empty() || !Setup()) return;
    // Both paths below get the sanitized brush, so a NaN or oversized value set from outside does
    // not reach the stamping code.
    const PaintBrush brush = aBrush.Sanitized();
    if (_mode == PaintMode::Gpu)
    {
        if (!_pass) _pass = std::make_unique<GpuStampPass>();
        for (Layer& layer : _layers)
            _pass->Draw(RenderBackend::Active(), *layer.target, aCentres, brush);
    }
    else
    {
        _falloff.Build(brush.hardness);
        for (Layer& layer : _layers)
        {
            Texture2D& image = *layer.image;
            const StampImage pixels{image.MutablePixels(), image.Width(), image.Height()};
            // Brush size is a fraction of the canvas width: 0.05 on a 1024 canvas gives a radius
            // of 25.6 texels. Canvases are square, so the same radius holds for both axes.
            const float radius = brush.size * 0.5f * static_cast<float>(image.Width());
            for (const Vector2& c : aCentres)
                StampDisc(pixels,
                          {c.x * static_cast<float>(image.Width()), c.y * static_cast<float>(image.Height())},
                          radius, brush.color, _falloff);
            // The image is applied once after the whole batch, not per stamp. The render texture
            // is only marked stale, which spares a copy for batches nobody reads back.
            image.Apply();
            layer.targetStale = true;
        }
    }
    // Counts stamp centres, so a stamp that lands in three layers still adds one.
    _stamps += static_cast<long long>(aCentres.size());
}

void PaintCanvas::Reflect(TypeBuilder<PaintCanvas>& aType)
{
    // The size limits are the constants Setup clamps to; Setup still checks the value itself and
    // warns when it has to change it.
    aType.Base<Component>()
        .Field("textureSize", &PaintCanvas::textureSize, FieldLimits::Range(kMinSize, kMaxSize))
        .Field("materialSlots", &PaintCanvas::materialSlots, FieldLimits::Range(0, 31));
}
} // namespace Anvil
