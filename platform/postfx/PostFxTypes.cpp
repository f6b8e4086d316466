/*
 * Makes the post-processing types known to the type registry by name: the model records first,
 * then the profile as an asset, the volume shapes and the three components.
 */
#include "platform/postfx/PostFx.h"

#include "platform/scene/RefField.h"

namespace Anvil
{
void RegisterPostFxTypes()
{
    RegisterPostProcessModelTypes();
    TypeRegistry::Register<PostProcessProfile>("PostProcessProfile").isAsset = true;
    TypeRegistry::RegisterEnum<VolumeShape>("VolumeShape",
                                            {{"Sphere", VolumeShape::Sphere}, {"Box", VolumeShape::Box}});
    RegisterComponent<PostProcessLayer>("PostProcessLayer");
    RegisterComponent<PostProcessVolume>("PostProcessVolume");
    RegisterComponent<PostProcessVolumeReceiver>("PostProcessVolumeReceiver");
}
} // namespace Anvil
