/*
 * Records analytics calls as tagged lines in an event log owned elsewhere, and answers
 * configuration lookups from an optional file. Initialize must come first: until then events,
 * dimensions and timers are dropped with a warning, and lookups return their defaults. Update has
 * to be called regularly, since listeners are notified only from there.
 */
#include "platform/sdk/LocalAnalyticsService.h"

#include "platform/base/Log.h"

namespace Anvil
{
LocalAnalyticsService::LocalAnalyticsService(EventLog& aLog, std::string aRemoteConfigPath) : _log(aLog)
{
    // With an empty path _remote stays unset, which later code treats as having no configuration.
    if (!aRemoteConfigPath.empty()) _remote.emplace(std::move(aRemoteConfigPath));
}

void LocalAnalyticsService::Initialize()
{
    // A repeated call would log a second init line and announce the configuration again.
    if (_initialized) return;
    _initialized = true;
    _log.Write({{"sdk", "service"}, {"type", "init"}});
    if (_remote) _remote->Load();
    _remoteReady = true;
    // Queued even without a configuration file, so listeners still learn that the service is
    // ready, including those added before the next Update.
    _noticePending = true;
}

bool LocalAnalyticsService::Ready(std::string_view aWhat) const
{
    if (!_initialized)
        Log::Warning("LocalAnalyticsService ► " + std::string(aWhat) + " before Initialize: dropped.");
    return _initialized;
}

void LocalAnalyticsService::AddDesignEvent(std::string_view aEventId)
{
    if (!Ready("design event '" + std::string(aEventId) + "'")) return;
    _log.Write({{"sdk", "service"}, {"type", "design"}, {"id", aEventId}});
}

void LocalAnalyticsService::Dimension(int aIndex, std::string_view aValue)
{
    if (!Ready("custom dimension " + std::to_string(aIndex))) return;
    _log.Write({{"sdk", "service"}, {"type", "dimension"}, {"index", aIndex}, {"value", aValue}});
}

void LocalAnalyticsService::Timer(std::string_view aAction, std::string_view aName)
{
    if (!Ready("timer " + std::string(aAction) + " '" + std::string(aName) + "'")) return;
    _log.Write({{"sdk", "service"}, {"type", "timer"}, {"action", aAction}, {"name", aName}});
}

std::string LocalAnalyticsService::GetRemoteConfigsValueAsString(std::string_view aKey,
                                                                 std::string_view aDefault) const
{
    // The default covers three cases: not initialized yet, no file, or a key that is not found.
    if (_remoteReady && _remote)
        if (auto value = _remote->Find(aKey)) return *value;
    return std::string(aDefault);
}

std::string LocalAnalyticsService::GetRemoteConfigsContentAsString() const
{
    return _remoteReady && _remote ? _remote->ContentText() : "{}";
}

EventToken LocalAnalyticsService::AddRemoteConfigsListener(std::function<void()> aListener)
{
    return _remoteUpdated.Subscribe(std::move(aListener));
}

void LocalAnalyticsService::RemoveRemoteConfigsListener(EventToken aToken)
{
    _remoteUpdated.Unsubscribe(aToken);
}

void LocalAnalyticsService::Update(double aRealDeltaSeconds)
{
    if (!_initialized) return;
    bool notify = _noticePending;
    _noticePending = false;
    // A change found while the first notice is still pending merges with it into a single Raise,
    // which comes after the poll.
    if (_remote && _remote->Poll(aRealDeltaSeconds)) notify = true;
    if (notify) _remoteUpdated.Raise();
}
} // namespace Anvil
