#pragma once
// Work on a camera's picture after its scene is drawn.
//
// IImageEffect is the interface: every enabled component on a camera's
// object that implements it gets the camera's picture (a render texture,
// resolved when multisampled) and draws its result into the destination,
// in component order, through full-screen passes of the backend (Blit with
// a material). The last one writes into the camera's own target and
// viewport; those before it into temporaries of the render system.
// ImageEffect is the one-pass effect designers add in data: the material of
// a shader file run over the picture, e.g.
//   {"type": "ImageEffect", "material": {"shader": "PostFX/Sepia", "color": "#ffe0c0"}}
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/MaterialDesc.h"
#include "platform/scene/Component.h"

#include <memory>

namespace Anvil
{
class Material;
class RenderBackend;
class RenderTexture;

class IImageEffect
{
  public:
    virtual ~IImageEffect() = default;
    // False to be left out this frame (nothing to do).
    [[nodiscard]] virtual bool WantsImage() const { return true; }
    // Draws aSource into aDestination (nullptr: the screen) at aViewport (normalised), through
    // aBackend's passes. aSource is only valid during the call.
    virtual void RenderImage(RenderBackend& aBackend, RenderTexture& aSource, RenderTexture* aDestination,
                             const Rect& aViewport) = 0;
};

class ImageEffect : public Component, public IImageEffect
{
  public:
    // The pass's material (built from the designer data at Awake); null draws a plain copy.
    [[nodiscard]] Material* GetMaterial() const { return _material.get(); }
    void SetMaterial(std::shared_ptr<Material> aMaterial) { _material = std::move(aMaterial); }

    void RenderImage(RenderBackend& aBackend, RenderTexture& aSource, RenderTexture* aDestination,
                     const Rect& aViewport) override;

    [[nodiscard]] bool Ticks() const override { return false; }
    void Awake() override;
    static void Reflect(TypeBuilder<ImageEffect>& aType);

  private:
    MaterialDesc _materialData;
    std::shared_ptr<Material> _material;
};
} // namespace Anvil
