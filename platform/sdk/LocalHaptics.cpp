/*
 * Checks haptic requests and writes the accepted ones to the event log in place of playing them.
 * Arguments are checked before the enabled flag, so a type without a name or a value out of range
 * fails on any device, while a good request on a disabled one succeeds and leaves just a verbose
 * log line.
 */
#include "platform/sdk/LocalHaptics.h"

#include "platform/base/Log.h"

#include <cmath>

namespace Anvil
{
namespace
{
bool InUnitRange(float aValue)
{
    // Both ends belong to the range: 0 and 1 pass, 1.01 and NaN do not.
    return std::isfinite(aValue) && aValue >= 0.f && aValue <= 1.f;
}
} // namespace

SdkResult LocalHaptics::Play(HapticType aType, bool, bool)
{
    const std::string_view name = HapticTypeName(aType);
    if (name.empty())
        return SdkResult::Failure("LocalHaptics ► unknown haptic type " + std::to_string(int(aType)));
    if (!_enabled)
    {
        Log::Write(Severity::Verbose,
                   "LocalHaptics ► no haptics on this device; " + std::string(name) + " not played.");
        // Success, so callers need no special case for a desktop without haptics.
        return SdkResult::Success();
    }
    _log.Write({{"sdk", "haptics"}, {"type", "haptic"}, {"kind", name}});
    return SdkResult::Success();
}

SdkResult LocalHaptics::PlayTransient(float aIntensity, float aSharpness, bool)
{
    if (!InUnitRange(aIntensity) || !InUnitRange(aSharpness))
        return SdkResult::Failure("LocalHaptics ► transient haptic refused: intensity " +
                                  std::to_string(aIntensity) + " and sharpness " +
                                  std::to_string(aSharpness) + " must lie in [0, 1].");
    if (!_enabled)
    {
        Log::Write(Severity::Verbose, "LocalHaptics ► no haptics on this device; transient not played.");
        return SdkResult::Success();
    }
    _log.Write(
        {{"sdk", "haptics"}, {"type", "transient"}, {"intensity", aIntensity}, {"sharpness", aSharpness}});
    return SdkResult::Success();
}
} // namespace Anvil
