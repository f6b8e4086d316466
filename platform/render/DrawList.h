#pragma once
// What one frame draws, independent of scenes: draw items, the camera that
// sees them and the lights.
//
// Whoever collects the frame (the Renderer system, a test, a benchmark) fills
// a DrawList; Collect() picks the items a camera sees and orders them:
// render queue first; inside a queue up to 2500 (opaque) nearest first so
// depth testing rejects hidden pixels early; above 2500 (transparent)
// farthest first so blending composes correctly; equal keys keep insertion
// order. Items hold raw pointers; the collector keeps meshes and materials
// alive until the frame is rendered.
#include "platform/base/Math.h"
#include "platform/render/Bounds.h"

#include <cstdint>
#include <vector>

namespace Anvil
{
class Mesh;
class Material;
class RenderTexture;

struct DrawItem
{
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4 model{1.f};
    int layer = 0;              // 0..31, tested against the camera's culling mask
    bool castShadows = true;    // seen by the key light's shadow map (opaque shaders only)
    bool receiveShadows = true; // darkened where the key light's shadow falls (lit shaders)
};

enum class ClearFlags
{
    SolidColor, // colour and depth
    DepthOnly,
    Nothing,
};

struct CameraData
{
    Matrix4 view{1.f};       // world to eye (eye looks along -Z, as GL expects)
    Matrix4 projection{1.f}; // eye to clip
    Vector3 position{0.f};   // world position, for distance sorting
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color clearColor{0.19f, 0.3f, 0.47f, 1.f};
    Rect viewport{0.f, 0.f, 1.f, 1.f}; // normalised, of the target
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    RenderTexture* target = nullptr; // nullptr: the screen
    bool frustumCulling = true;
    // A shadow-map view: only the shadow casters' depth is drawn.
    bool depthOnly = false;
};

enum class LightShadows
{
    None,
    Hard,
    Soft,
};

struct DirectionalLight
{
    Vector3 direction{0.f, -1.f, 0.f}; // where the light travels
    Color color = Color::White();
    float intensity = 1.f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 0.7f; // 0..1
};

// The key light's shadow map, as lit shaders sample it.
struct ShadowData
{
    RenderTexture* map = nullptr; // a Depth render texture; nullptr: no shadows this view
    Matrix4 worldToShadow{1.f};   // world to 0..1 map coordinates and depth
    float depthBias = 0.002f;     // in 0..1 depth
    float normalOffset = 0.02f;   // world units along the normal
    float filterRadius = 1.5f;    // texels
    float strength = 0.7f;        // 0: no darkening, 1: the key light is gone in shadow
};

struct Lighting
{
    Color ambient{0.35f, 0.35f, 0.4f, 1.f};
    // Backends use the first MaxLights; the first is the key light, the one with the shadow.
    std::vector<DirectionalLight> lights;
    ShadowData shadow;
    static constexpr int MaxLights = 2;
};

class DrawList
{
  public:
    void Add(const DrawItem& aItem) { _items.push_back(aItem); }
    void Clear() { _items.clear(); }
    [[nodiscard]] std::size_t Size() const { return _items.size(); }
    [[nodiscard]] const std::vector<DrawItem>& Items() const { return _items; }

    // The items aCamera sees (layer in its culling mask, valid mesh and material,
    // inside its frustum when culling is on; shadow casters only for a depth-only
    // view), in drawing order.
    void Collect(const CameraData& aCamera, std::vector<const DrawItem*>& aOut) const;

    // The sort alone: queue, then distance by the rules above, then insertion order.
    static void Sort(std::vector<const DrawItem*>& aItems, const Vector3& aCameraPosition);

  private:
    std::vector<DrawItem> _items;
};

// True when aWorldBounds may be seen through aViewProjection (conservative).
bool InFrustum(const Bounds& aWorldBounds, const Matrix4& aViewProjection);
} // namespace Anvil
