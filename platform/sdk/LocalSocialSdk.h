#pragma once
// LocalSocialSdk: the stand-in of the social SDK. Initialize is logged and
// its init-complete callback is queued for the next Update (a later frame,
// main thread), as a real SDK answers asynchronously. Nobody is logged in on
// this build; the game is never hidden.
#include "platform/sdk/EventLog.h"
#include "platform/sdk/ISocialSdk.h"

#include <vector>

namespace Anvil
{
class LocalSocialSdk final : public ISocialSdk
{
  public:
    LocalSocialSdk(EventLog& aLog, std::string aAppId);

    std::string Name() const override { return "LocalSocialSdk"; }
    void Initialize(std::function<void()> aOnInitComplete, std::function<void(bool)> aOnHideGame) override;
    bool IsInitialized() const override { return _initialized; }
    bool IsLoggedIn() const override { return false; }
    std::string AppId() const override { return _appId; }

    // Runs the callbacks queued before this call; ones queued meanwhile wait for the next.
    void Update(double aRealDeltaSeconds) override;

  private:
    EventLog& _log;
    std::string _appId;
    std::function<void(bool)> _onHideGame;
    std::vector<std::function<void()>> _queued;
    bool _initialized = false;
};
} // namespace Anvil
