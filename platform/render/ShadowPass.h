#pragma once
// The key light's shadow map: one depth texture rendered each frame from the
// first light that casts shadows, before the cameras draw.
//
// The light's orthographic view is fitted around the shadow casters near the
// main camera (within the shadow distance), snapped to whole texels of the
// map so shadows do not crawl while the camera or the casters move, and
// deep enough behind the casters that every receiver below them is covered.
// Lit shaders sample the map with a two-tap percentage-closer filter
// (Shaders/Lighting.glsl). One ShadowPass lives in the render system's
// state; its map is a RenderTexture, freed by the backend with it.
#include "platform/render/DrawList.h"
#include "platform/render/RenderTexture.h"

#include <memory>

namespace Anvil
{
class RenderBackend;

struct ShadowSettings
{
    int resolution = 1024; // texels per side of the map
    float distance = 30.f; // casters farther than this from the focus cast nothing
    float strength = 0.7f; // 0..1
    float softness = 1.5f; // filter radius in texels; 0 is hard
    float depthBias = 0.0015f;
    float normalOffset = 0.02f;
};

class ShadowPass
{
  public:
    // Fits, renders and describes the shadow of aKey into aLighting.shadow; false (and no
    // shadow) when nothing near aFocus casts one.
    bool Render(RenderBackend& aBackend, const DrawList& aScene, const DirectionalLight& aKey,
                const ShadowSettings& aSettings, const Vector3& aFocus, Lighting& aLighting);

    // The light's view and projection around the casters of aScene within aSettings.distance of
    // aFocus; false when there are none. Exposed for tests.
    static bool FitLightView(const DrawList& aScene, const Vector3& aLightDirection, const Vector3& aFocus,
                             const ShadowSettings& aSettings, CameraData& aOut);
    // Clip space to 0..1 texture coordinates and depth.
    [[nodiscard]] static Matrix4 ClipToTexture();

    [[nodiscard]] const std::shared_ptr<RenderTexture>& Map() const { return _map; }

  private:
    std::shared_ptr<RenderTexture> _map;
};
} // namespace Anvil
