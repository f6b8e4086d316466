/*
 * Runs a camera's picture through one material with a single full-screen blit, the material being
 * built from reflected data at Awake.
 */
#include "platform/render/ImageEffect.h"

#include "platform/render/Material.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"

namespace Anvil
{
void ImageEffect::Awake()
{
    // A material given through SetMaterial() before Awake is kept, not replaced by the data's.
    if (!_material) _material = _materialData.Build();
}

void ImageEffect::RenderImage(RenderBackend& aBackend, RenderTexture& aSource, RenderTexture* aDestination,
                              const Rect& aViewport)
{
    aBackend.Blit(&aSource, aDestination, _material.get(), aViewport);
}

void ImageEffect::Reflect(TypeBuilder<ImageEffect>& aType)
{
    aType.Base<Component>().Field("material", &ImageEffect::_materialData);
}
} // namespace Anvil
