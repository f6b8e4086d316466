#pragma once
// IAdMediation: the ad mediation SDK. Not connected in this build: the
// advertising wrapper's own handlers and simulation routines are what runs.
// A real connection implements this and delivers its notices to the
// wrapper's handlers on the main thread.
#include <string>

namespace Anvil
{
class IAdMediation
{
  public:
    virtual ~IAdMediation() = default;

    // Shown in the advertising wrapper's version text.
    [[nodiscard]] virtual std::string Name() const = 0;
    [[nodiscard]] virtual bool IsConnected() const = 0;
};
} // namespace Anvil
