#pragma once
// How the brain goes from one live virtual camera to the next.
//
// A blend definition is a style and a time: Cut switches at once; the
// others move from the outgoing to the incoming camera over `time` seconds
// along a weight curve: Linear; EaseInOut (slow at both ends); EaseIn and
// HardIn (slow start, HardIn more so); EaseOut and HardOut (slow end).
// Overrides pick a definition for a pair of cameras by object name, "*"
// standing for any camera: an exact pair wins over "*" -> name, which wins
// over name -> "*"; without a match the brain's default applies.
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace Anvil
{
enum class BlendStyle
{
    Cut,
    EaseInOut,
    EaseIn,
    EaseOut,
    HardIn,
    HardOut,
    Linear,
};

struct CameraBlendDefinition
{
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2.f; // seconds

    // True when this definition switches at once (Cut, or no time).
    [[nodiscard]] bool IsCut() const { return style == BlendStyle::Cut || !(time > 0.f); }
    // Weight of the incoming camera at aProgress (0..1 of the time).
    [[nodiscard]] float Weight(float aProgress) const;
    static void Reflect(TypeBuilder<CameraBlendDefinition>& aType);
};

struct CameraBlendOverride
{
    std::string from = "*";
    std::string to = "*";
    CameraBlendDefinition blend;
    static void Reflect(TypeBuilder<CameraBlendOverride>& aType);
};

// The definition for a change from aFrom to aTo (object names; aFrom is empty when there was none).
const CameraBlendDefinition& FindBlend(const std::vector<CameraBlendOverride>& aOverrides,
                                       const CameraBlendDefinition& aDefault, std::string_view aFrom,
                                       std::string_view aTo);
} // namespace Anvil
