/*
 * Logs the social SDK's start and answers it on the next Update.
 */
#include "platform/sdk/LocalSocialSdk.h"

namespace Anvil
{
LocalSocialSdk::LocalSocialSdk(EventLog& aLog, std::string aAppId) : _log(aLog), _appId(std::move(aAppId)) {}

void LocalSocialSdk::Initialize(std::function<void()> aOnInitComplete, std::function<void(bool)> aOnHideGame)
{
    _log.Write({{"sdk", "social"}, {"type", "init"}});
    _onHideGame = std::move(aOnHideGame);
    _queued.push_back(
        [this, done = std::move(aOnInitComplete)]
        {
            // Set before the callback runs, so the callback already sees IsInitialized as true.
            _initialized = true;
            if (done) done();
        });
}

void LocalSocialSdk::Update(double)
{
    if (_queued.empty()) return;
    // Emptied before the loop, so a callback may queue more without disturbing it.
    auto ready = std::move(_queued);
    _queued.clear();
    for (auto& call : ready)
        call();
}
} // namespace Anvil
