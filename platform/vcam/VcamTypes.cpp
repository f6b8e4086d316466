/*
 * Enters the camera enumerations, records and components in the reflection registry under fixed
 * text names. Designer data refers to these names, so changing a string here breaks data that uses
 * it, even when the C++ type keeps its name.
 */
#include "platform/scene/RefField.h"
#include "platform/vcam/Vcam.h"

namespace Anvil
{
void RegisterVcamTypes()
{
    TypeRegistry::RegisterEnum<BlendStyle>("BlendStyle", {{"Cut", BlendStyle::Cut},
                                                          {"EaseInOut", BlendStyle::EaseInOut},
                                                          {"EaseIn", BlendStyle::EaseIn},
                                                          {"EaseOut", BlendStyle::EaseOut},
                                                          {"HardIn", BlendStyle::HardIn},
                                                          {"HardOut", BlendStyle::HardOut},
                                                          {"Linear", BlendStyle::Linear}});
    // VirtualCamera reflects a field of this type as followSpace; a new enumerator needs its own
    // entry here to have a name.
    TypeRegistry::RegisterEnum<FollowSpace>("FollowSpace",
                                            {{"World", FollowSpace::World}, {"Target", FollowSpace::Target}});
    TypeRegistry::RegisterEnum<NoisePreset>(
        "NoisePreset",
        {{"None", NoisePreset::None}, {"Handheld", NoisePreset::Handheld}, {"Shake", NoisePreset::Shake}});
    TypeRegistry::Register<LensSettings>("LensSettings");
    TypeRegistry::Register<CameraBlendDefinition>("CameraBlendDefinition");
    TypeRegistry::Register<CameraBlendOverride>("CameraBlendOverride");
    TypeRegistry::Register<NoiseChannel>("NoiseChannel");
    // The profile is marked as an asset because a camera's noise settings refer to it, whereas the
    // lens and noise settings are held by value inside the component.
    TypeRegistry::Register<NoiseProfile>("NoiseProfile").isAsset = true;
    TypeRegistry::Register<NoiseSettings>("NoiseSettings");
    RegisterComponent<VirtualCamera>("VirtualCamera");
    RegisterComponent<CameraBrain>("CameraBrain");
    RegisterComponent<PreviewCamera>("PreviewCamera");
}
} // namespace Anvil
