#pragma once
// The OpenGL 3.3 core backend.
//
// Create it while the context it is to use is current (GlContext does) and
// destroy it before that context. Programs come from the shader files under
// <assets>/Shaders (GlPrograms: compiled on first use per keyword variant,
// errors reported with file and line); meshes, textures and render targets
// are uploaded on first use and again when their versions change, and freed
// at EndFrame once their resources have died (GlResources). Views draw the
// items of one camera with their materials' properties bound to the
// programs' uniforms by name; passes draw one full-screen triangle. Every GL
// call of the engine lives in this folder; this header includes no GL header.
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
    [[nodiscard]] int ScreenSamples() const override;
    [[nodiscard]] int MaxSamples() const override;
    bool ReadPixels(const RenderTexture* aSource, const RectInt& aRect,
                    std::vector<std::uint8_t>& aRGBA) override;

    // GPU copies currently kept (tests check that dead resources are freed).
    [[nodiscard]] std::size_t CachedMeshes() const;
    [[nodiscard]] std::size_t CachedTextures() const;
    [[nodiscard]] std::size_t CompiledPrograms() const;

    struct State;

  protected:
    void OnBeginFrame() override;
    void OnRenderView(const CameraData& aCamera, const Lighting& aLighting,
                      std::span<const DrawItem* const> aItems) override;
    void OnBlit(const Texture* aSource, RenderTexture* aTarget, const Material* aMaterial,
                const RectInt& aPixels) override;
    void OnEndFrame() override;

  private:
    GlBackend();
    // The fast path of a plain copy: one framebuffer blit; false when it does not apply.
    bool CopyWholeTarget(const RenderTexture& aSource, RenderTexture* aTarget, const RectInt& aPixels);
    std::unique_ptr<State> _state;
};
} // namespace Anvil
