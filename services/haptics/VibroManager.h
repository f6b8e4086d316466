#pragma once
// VibroManager: the one component through which tools make the phone
// vibrate: named haptic patterns and a short transient pulse, forwarded to
// the haptics plug-in (Anvil::IHapticsPlugin) when the device supports
// haptics and the player has not switched vibration off (preference
// "Vibration": 0 or absent = on, 1 = off). Otherwise requests are dropped
// silently; plug-in failures become engine warnings.
// Tools reach it through Current(), set when it starts. Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/sdk/IHapticsPlugin.h"
#include "services/EnumText.h"

#include <array>
#include <string_view>

namespace Fathom
{
class VibroManager : public Anvil::Component
{
  public:
    enum class HapticKind
    {
        Selection = 0,
        Success = 1,
        Warning = 2,
        Failure = 3,
        LightImpact = 4,
        MediumImpact = 5,
        HeavyImpact = 6,
        Rigid = 7,
        Soft = 8,
    };

    static constexpr std::string_view VibrationKey = "Vibration";

    bool debugLog = false;

    static void Reflect(Anvil::TypeBuilder<VibroManager>& aType);

    [[nodiscard]] static VibroManager* Current();
    // True when the preference "Vibration" reads 0.
    [[nodiscard]] bool IsActive() const;
    // Kept for callers; vibration is switched only through the preference.
    void SetIsActive(bool aValue) { _isActiveFlag = aValue; }
    [[nodiscard]] bool IsInitialized() const { return _isInitialized; }
    // Asks the plug-in.
    [[nodiscard]] bool IsSupported() const;

    void Haptic(HapticKind aKind);
    void TransientHaptic(float aIntensity = 0.5f, float aSharpness = 0.7f);

    // The value of T named exactly aValue (case-sensitive), else aDefaultValue.
    template <typename T>
    requires std::is_enum_v<T>
    [[nodiscard]] static T Parse(std::string_view aValue, T aDefaultValue)
    {
        T result = aDefaultValue;
        return Kiln::EnumFromText(aValue, result) ? result : aDefaultValue;
    }

    void Initialize() {}
    void Release() {}

    void Start() override;
    bool Ticks() const override { return false; }

  private:
    bool _isSupported = false;
    bool _isActiveFlag = true;
    bool _isInitialized = false;
};
} // namespace Fathom

template <> struct Kiln::EnumNames<Fathom::VibroManager::HapticKind>
{
    static constexpr std::array<std::string_view, 9> names = {"Selection",   "Success",     "Warning",
                                                              "Failure",     "LightImpact", "MediumImpact",
                                                              "HeavyImpact", "Rigid",       "Soft"};
    static std::span<const std::string_view> Get() { return names; }
};

template <> struct Kiln::EnumNames<Anvil::HapticType>
{
    static std::span<const std::string_view> Get() { return Anvil::kHapticTypeNames; }
};
