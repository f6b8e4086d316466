#pragma once
// LocalHaptics: the stand-in of the haptics plug-in. A desktop has no
// haptics, so it answers unsupported unless it was enabled (--haptics); then
// every request is written to the event log.
#include "platform/sdk/EventLog.h"
#include "platform/sdk/IHapticsPlugin.h"

namespace Anvil
{
class LocalHaptics final : public IHapticsPlugin
{
  public:
    LocalHaptics(EventLog& aLog, bool aEnabled) : _log(aLog), _enabled(aEnabled) {}

    bool IsSupported() const override { return _enabled; }
    SdkResult Play(HapticType aType, bool aVibrateFallback, bool aGamepadRumble) override;
    SdkResult PlayTransient(float aIntensity, float aSharpness, bool aGamepadRumble) override;

  private:
    EventLog& _log;
    bool _enabled;
};
} // namespace Anvil
