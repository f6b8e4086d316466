#pragma once
// ISocialSdk: the social SDK the game initialises at start. Both callbacks
// arrive on the main thread, on a later frame than Initialize (from the SDK
// layer's pump, Sdk::Update).
#include <functional>
#include <string>

namespace Anvil
{
class ISocialSdk
{
  public:
    virtual ~ISocialSdk() = default;

    [[nodiscard]] virtual std::string Name() const = 0;
    // aOnHideGame receives true when the game is to be hidden behind the SDK's screens.
    virtual void Initialize(std::function<void()> aOnInitComplete, std::function<void(bool)> aOnHideGame) = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    [[nodiscard]] virtual bool IsLoggedIn() const = 0;
    // Configured application id; a setting, not for the log.
    [[nodiscard]] virtual std::string AppId() const = 0;

    // Called once a frame by the SDK layer (Sdk::Update) with real time; delivers queued notices.
    virtual void Update(double aRealDeltaSeconds) { (void)aRealDeltaSeconds; }
};
} // namespace Anvil
