#pragma once
// The OpenGL 3.3 core backend.
//
// Create it while the context it is to use is current (GlContext does) and
// destroy it before that context. It compiles the built-in shaders once
// (a program per lighting model and fade), uploads meshes and textures on first use
// and again when their versions change, and frees GPU copies of resources
// that have died at EndFrame. Every GL call of the engine lives in this
// folder; this header includes no GL header.
#include "platform/render/RenderBackend.h"

#include <memory>
#include <string>

namespace Anvil
{
class GlBackend : public RenderBackend
{
  public:
    // nullptr, with the reason in aError, when the current context cannot run it.
    static std::unique_ptr<GlBackend> Create(std::string* aError = nullptr);
    ~GlBackend() override;

    [[nodiscard]] const char* Name() const override { return "gl"; }
    [[nodiscard]] bool DrawsGeometry() const override { return true; }
    bool ReadPixels(const RenderTexture* aSource, const RectInt& aRect,
                    std::vector<std::uint8_t>& aRGBA) override;
    void Blit(const Texture2D& aSource, RenderTexture& aTarget) override;

    // GPU copies currently kept (tests check that dead resources are freed).
    [[nodiscard]] std::size_t CachedMeshes() const;
    [[nodiscard]] std::size_t CachedTextures() const;

    struct State;

  protected:
    void OnBeginFrame() override;
    void OnRenderView(const CameraData& aCamera, const Lighting& aLighting,
                      std::span<const DrawItem* const> aItems) override;
    void OnEndFrame() override;

  private:
    GlBackend();
    std::unique_ptr<State> _state;
};
} // namespace Anvil
