/*
 * Connects a camera to the post-processing passes: the profile decides whether an image is wanted,
 * and rendering hands it to passes created on demand.
 */
#include "platform/postfx/PostProcessLayer.h"

namespace Anvil
{
void PostProcessLayer::Awake()
{
    // A profile set before Awake is kept; the asset reference only fills an empty slot.
    if (!_profile) _profile = _profileAsset.Shared();
}

bool PostProcessLayer::WantsImage() const
{
    return _profile && PostProcessPasses::Renders(*_profile);
}

PostProcessPasses& PostProcessLayer::Passes()
{
    if (!_passes) _passes = std::make_unique<PostProcessPasses>();
    return *_passes;
}

void PostProcessLayer::RenderImage(RenderBackend& aBackend, RenderTexture& aSource,
                                   RenderTexture* aDestination, const Rect& aViewport)
{
    if (!_profile) return;
    Passes().Render(aBackend, *_profile, aSource, aDestination, aViewport);
}

void PostProcessLayer::Reflect(TypeBuilder<PostProcessLayer>& aType)
{
    aType.Base<Component>().Field("profile", &PostProcessLayer::_profileAsset);
}
} // namespace Anvil
