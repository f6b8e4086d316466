#pragma once
// The one seam between the engine and a graphics API.
//
// A frame is BeginFrame(screen size), one RenderView per camera (in camera
// depth order, each with its items already culled and sorted), EndFrame.
// Backends cache GPU copies of meshes and textures by their ids, refresh them
// when their versions change and free them when they die, so callers never
// upload or release anything by hand. Two backends exist: NullBackend
// (headless: counts, keeps clear colours so reads are defined, draws
// nothing) and GlBackend (OpenGL 3.3 core, platform/render/gl).
// Active() is the backend Texture2D::ReadPixels and the Renderer use; it is
// a NullBackend until the application installs another. Main thread only.
#include "platform/render/DrawList.h"
#include "platform/render/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Anvil
{
class RenderTexture;

struct RenderStats
{
    int frames = 0;
    int views = 0;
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

    void BeginFrame(int aScreenWidth, int aScreenHeight);
    void RenderView(const CameraData& aCamera, const Lighting& aLighting,
                    std::span<const DrawItem* const> aItems);
    // Collects and sorts for aCamera, then RenderView.
    void Render(const CameraData& aCamera, const Lighting& aLighting, const DrawList& aList);
    void EndFrame();

    // aRect of aSource (nullptr: the screen) as RGBA bytes, rows bottom-up.
    // Parts of aRect outside the target read as transparent black.
    virtual bool ReadPixels(const RenderTexture* aSource, const RectInt& aRect,
                            std::vector<std::uint8_t>& aRGBA) = 0;
    // Copies aSource over the whole of aTarget, scaled.
    virtual void Blit(const Texture2D& aSource, RenderTexture& aTarget) = 0;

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
    virtual void OnEndFrame() {}

    // Pixel rectangle of aCamera's viewport on its target.
    [[nodiscard]] RectInt ViewportPixels(const CameraData& aCamera) const;
    [[nodiscard]] int TargetWidth(const RenderTexture* aTarget) const;
    [[nodiscard]] int TargetHeight(const RenderTexture* aTarget) const;

  private:
    RenderStats _stats;
    int _screenWidth = 0;
    int _screenHeight = 0;
    std::vector<const DrawItem*> _scratch;
};
} // namespace Anvil
