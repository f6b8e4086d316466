#pragma once
// The headless backend: no GPU. It counts what it is asked to draw and keeps
// a CPU image per target that clears fill and blits copy into (a pass with a
// material copies its source: shaders do not run here), so reading a render
// texture back (texture capture) behaves the same with and without a GPU,
// short of the geometry and the shading.
#include "platform/render/RenderBackend.h"

#include <unordered_map>

namespace Anvil
{
class NullBackend : public RenderBackend
{
  public:
    [[nodiscard]] const char* Name() const override { return "null"; }
    [[nodiscard]] bool DrawsGeometry() const override { return false; }
    bool ReadPixels(const RenderTexture* aSource, const RectInt& aRect,
                    std::vector<std::uint8_t>& aRGBA) override;
    // Number of live render-texture images kept (tests check they are freed).
    [[nodiscard]] std::size_t CachedTargets() const { return _targets.size(); }

  protected:
    void OnRenderView(const CameraData& aCamera, const Lighting& aLighting,
                      std::span<const DrawItem* const> aItems) override;
    void OnBlit(const Texture* aSource, RenderTexture* aTarget, const Material* aMaterial,
                const RectInt& aPixels) override;
    void OnEndFrame() override;

  private:
    struct Image
    {
        LifeWatch watch;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
        // Set while every pixel holds `uniform`: a whole-image clear to that colour changes nothing.
        bool isUniform = false;
        std::uint32_t uniform = 0;
    };
    Image& ImageOf(const RenderTexture* aTarget);

    Image _screen;
    std::unordered_map<std::uint64_t, Image> _targets;
};
} // namespace Anvil
