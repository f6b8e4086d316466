#pragma once
// IHapticsPlugin: the haptics plug-in: whether the device supports haptics,
// named haptic types and transient pulses.
#include "platform/sdk/SdkTypes.h"

#include <array>
#include <string_view>

namespace Anvil
{
// The plug-in's haptic types; their names are what callers look up.
enum class HapticType
{
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None,
};

inline constexpr std::array<std::string_view, 10> kHapticTypeNames = {
    "Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
    "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "None",
};

[[nodiscard]] constexpr std::string_view HapticTypeName(HapticType aType)
{
    const auto index = static_cast<std::size_t>(aType);
    return index < kHapticTypeNames.size() ? kHapticTypeNames[index] : std::string_view{};
}

class IHapticsPlugin
{
  public:
    virtual ~IHapticsPlugin() = default;

    [[nodiscard]] virtual bool IsSupported() const = 0;
    // aVibrateFallback: vibrate plainly where haptics are missing; aGamepadRumble: also rumble a controller.
    virtual SdkResult Play(HapticType aType, bool aVibrateFallback, bool aGamepadRumble) = 0;
    // Intensity and sharpness in [0, 1]; other values are refused.
    virtual SdkResult PlayTransient(float aIntensity, float aSharpness, bool aGamepadRumble) = 0;
};
} // namespace Anvil
