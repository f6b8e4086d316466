/*
 * Builds the key light's depth map and the shadow data that lit drawing reads. Render asks
 * FitLightView for an orthographic camera around the nearby casters, draws the scene through it
 * into the kept map, then writes the map, its matrix and the filter settings into the lighting.
 * The fit works in light space first, so both the box and the texel snapping follow the light's
 * axes.
 */
#include "platform/render/ShadowPass.h"

#include "platform/render/CameraMath.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"

#include <algorithm>
#include <cmath>

namespace Anvil
{
Matrix4 ShadowPass::ClipToTexture()
{
    // Scale and offset of one half on each axis: -1 becomes 0.5 * -1 + 0.5 = 0, and 1 becomes 1.
    Matrix4 m(0.5f);
    m[3] = Vector4(0.5f, 0.5f, 0.5f, 1.f);
    return m;
}

bool ShadowPass::FitLightView(const DrawList& aScene, const Vector3& aLightDirection, const Vector3& aFocus,
                              const ShadowSettings& aSettings, CameraData& aOut)
{
    const float length = glm::length(aLightDirection);
    // Written as a negated comparison so that a NaN length is refused along with a zero one.
    if (!(length > Math::Epsilon)) return false;
    const Vector3 forward = aLightDirection / length;
    // A light pointing almost straight up or down is nearly parallel to the y axis, which could
    // not fix a rotation, so z serves as up.
    const Vector3 up = std::fabs(forward.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Quaternion rotation = Math::LookRotation(forward, up);
    // Light space about the origin; the position is placed once the box is known.
    const Matrix4 toLight = CameraMath::View(Vector3(0.f), rotation);
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    bool any = false;
    const float reach2 = aSettings.distance * aSettings.distance;
    for (const DrawItem& item : aScene.Items())
    {
        if (!item.castShadows || !item.mesh || !item.material || item.mesh->TriangleCount() == 0) continue;
        if (!item.material->GetShader()->CastsShadows()) continue;
        const Bounds world = item.mesh->GetBounds().Transformed(item.model);
        // Per-axis gap between the focus and the box, 0 where they overlap. A box centred 35 away
        // along x with extent 10 leaves 25, so it still counts at distance 30.
        const Vector3 d = glm::max(glm::abs(world.center - aFocus) - world.extents, Vector3(0.f));
        if (glm::dot(d, d) > reach2) continue;
        for (int c = 0; c < 8; ++c)
        {
            const Vector3 corner =
                world.center +
                world.extents * Vector3(c & 1 ? 1.f : -1.f, c & 2 ? 1.f : -1.f, c & 4 ? 1.f : -1.f);
            const Vector3 p(toLight * Vector4(corner, 1.f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            any = true;
        }
    }
    if (!any) return false;
    const int resolution = std::max(aSettings.resolution, 16);
    // A square a little larger than the casters, its size in steps and its centre on whole texels,
    // so the picture of a caster does not shimmer as the box follows things around.
    const float span = std::max({hi.x - lo.x, hi.y - lo.y, 0.1f}) * 1.05f;
    // An eighth of the power of two at or above the span. A span of 10.5 gives 2^(4 - 3) = 2,
    // hence a size of 12, and small changes in span keep the same texel size. The 0.1 floor above
    // keeps log2 away from zero.
    const float step = std::exp2(std::ceil(std::log2(span)) - 3.f);
    const float size = std::ceil(span / step) * step;
    const float texel = size / float(resolution);
    const Vector2 centre(std::round((lo.x + hi.x) * 0.5f / texel) * texel,
                         std::round((lo.y + hi.y) * 0.5f / texel) * texel);
    // Eye space looks along -z: the nearest caster has the largest z. Receivers lie behind the
    // casters, so the far plane reaches well past them.
    const float nearPlane = -hi.z - 0.5f;
    const float farPlane = -lo.z + 100.f;
    const float half = size * 0.5f;
    aOut = {};
    aOut.view = toLight;
    aOut.projection =
        glm::ortho(centre.x - half, centre.x + half, centre.y - half, centre.y + half, nearPlane, farPlane);
    aOut.position = aFocus - forward * (farPlane * 0.5f);
    aOut.clearFlags = ClearFlags::SolidColor;
    aOut.clearColor = Color(1, 1, 1, 1);
    aOut.depthOnly = true;
    return true;
}

bool ShadowPass::Render(RenderBackend& aBackend, const DrawList& aScene, const DirectionalLight& aKey,
                        const ShadowSettings& aSettings, const Vector3& aFocus, Lighting& aLighting)
{
    // Cleared first so that a failed fit leaves no old shadow, and so that the depth draw below is
    // not handed the map it is writing.
    aLighting.shadow = {};
    CameraData view;
    if (!FitLightView(aScene, aKey.direction, aFocus, aSettings, view)) return false;
    const int resolution = std::clamp(aSettings.resolution, 16, 4096);
    // The map is kept between calls and replaced only when the resolution changes.
    if (!_map || _map->Width() != resolution)
    {
        _map = std::make_shared<RenderTexture>(resolution, resolution, 24, RenderTextureFormat::Depth);
        _map->SetName("ShadowMap");
    }
    view.target = _map.get();
    aBackend.Render(view, aLighting, aScene);
    ShadowData& shadow = aLighting.shadow;
    shadow.map = _map.get();
    // Applied right to left: world to light space, to clip space, to texture coordinates.
    shadow.worldToShadow = ClipToTexture() * view.projection * view.view;
    shadow.depthBias = aSettings.depthBias;
    shadow.normalOffset = aSettings.normalOffset;
    shadow.filterRadius = aSettings.softness;
    shadow.strength = Math::Clamp01(aSettings.strength);
    return true;
}
} // namespace Anvil
