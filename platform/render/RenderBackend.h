#pragma once
// The one seam between the engine and a graphics API.
//
// A frame is BeginFrame(screen size), then views and passes in the order the
// render system issues them, then EndFrame. A view (RenderView) draws items
// already culled and sorted for one camera into its target (the screen or a
// RenderTexture, multisampled or not; a depth-only view fills a shadow map).
// A pass (Blit) runs a material's shader once over a whole target or a
// viewport of it, with a source texture bound as _MainTex: resolves,
// post-processing, painting and later effects are passes, so they are
// materials and shader files, not code in a backend.
// Backends cache GPU copies of meshes, textures and programs by id, refresh
// them when versions change and free them when their resources die, so
// callers never upload or release anything by hand. Two backends exist:
// NullBackend (headless: counts, keeps a CPU image per target so reads are
// defined, draws no geometry) and GlBackend (OpenGL 3.3 core,
// platform/render/gl). Active() is the backend Texture2D::ReadPixels and the
// render system use; it is a NullBackend until the application installs
// another. Main thread only.
#include "platform/render/DrawList.h"
#include "platform/render/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Anvil
{
class Material;
class RenderTexture;

struct RenderStats
{
    int frames = 0;
    int views = 0;
    int passes = 0;
    int drawCalls = 0;
    std::size_t triangles = 0;
};

class RenderBackend
{
  public:
    virtual ~RenderBackend() = default;
    [[nodiscard]] virtual const char* Name() const = 0;
    // False for a backend that produces no pixels of geometry.
    [[nodiscard]] virtual bool DrawsGeometry() const = 0;
    // Samples per pixel of the screen's own framebuffer (1: not multisampled).
    [[nodiscard]] virtual int ScreenSamples() const { return 1; }
    // The most samples a multisampled render texture may have here.
    [[nodiscard]] virtual int MaxSamples() const { return 8; }

    void BeginFrame(int aScreenWidth, int aScreenHeight);
    void RenderView(const CameraData& aCamera, const Lighting& aLighting,
                    std::span<const DrawItem* const> aItems);
    // Collects and sorts for aCamera, then RenderView.
    void Render(const CameraData& aCamera, const Lighting& aLighting, const DrawList& aList);
    // One full-screen pass: aMaterial's shader (nullptr: a plain copy) over aViewport
    // (normalised) of aTarget (nullptr: the screen), aSource bound as _MainTex (nullptr:
    // the material's own _MainTex). Blending follows the shader, so a pass may composite.
    void Blit(const Texture* aSource, RenderTexture* aTarget, const Material* aMaterial = nullptr,
              const Rect& aViewport = Rect{0.f, 0.f, 1.f, 1.f});
    void EndFrame();

    // aRect of aSource (nullptr: the screen) as RGBA bytes, rows bottom-up.
    // Parts of aRect outside the target read as transparent black.
    virtual bool ReadPixels(const RenderTexture* aSource, const RectInt& aRect,
                            std::vector<std::uint8_t>& aRGBA) = 0;
    // Copies aSource over the whole of aTarget, scaled.
    void Blit(const Texture2D& aSource, RenderTexture& aTarget);

    // Seconds shaders read as uTime.x (the render system sets the frame's unscaled time).
    void SetShaderTime(float aSeconds) { _shaderTime = aSeconds; }
    [[nodiscard]] float ShaderTime() const { return _shaderTime; }

    [[nodiscard]] int ScreenWidth() const { return _screenWidth; }
    [[nodiscard]] int ScreenHeight() const { return _screenHeight; }
    [[nodiscard]] const RenderStats& Stats() const { return _stats; }
    void ResetStats() { _stats = {}; }

    static RenderBackend& Active();
    // nullptr restores the built-in null backend; the caller keeps aBackend
    // alive while it is active.
    static void SetActive(RenderBackend* aBackend);

  protected:
    virtual void OnBeginFrame() {}
    virtual void OnRenderView(const CameraData& aCamera, const Lighting& aLighting,
                              std::span<const DrawItem* const> aItems) = 0;
    virtual void OnBlit(const Texture* aSource, RenderTexture* aTarget, const Material* aMaterial,
                        const RectInt& aPixels) = 0;
    virtual void OnEndFrame() {}

    // Pixel rectangle of aCamera's viewport on its target.
    [[nodiscard]] RectInt ViewportPixels(const CameraData& aCamera) const;
    // Pixel rectangle of a normalised aViewport on aTarget (nullptr: the screen).
    [[nodiscard]] RectInt ViewportPixels(const RenderTexture* aTarget, const Rect& aViewport) const;
    [[nodiscard]] int TargetWidth(const RenderTexture* aTarget) const;
    [[nodiscard]] int TargetHeight(const RenderTexture* aTarget) const;

  private:
    RenderStats _stats;
    int _screenWidth = 0;
    int _screenHeight = 0;
    float _shaderTime = 0.f;
    std::vector<const DrawItem*> _scratch;
};
} // namespace Anvil
