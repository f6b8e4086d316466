#pragma once
// LocalSecondAnalytics: the stand-in of the second analytics SDK. Events and
// user properties go to the event log; the device id is kept in a file of
// the data directory (stable across runs), the session id is new for every
// start. With logging on, every call is also echoed to the engine log.
#include "platform/sdk/EventLog.h"
#include "platform/sdk/ISecondAnalytics.h"

#include <set>

namespace Anvil
{
class LocalSecondAnalytics final : public ISecondAnalytics
{
  public:
    // aDeviceIdPath empty: a new device id every run (nothing is kept).
    LocalSecondAnalytics(EventLog& aLog, const std::string& aDeviceIdPath);

    std::string Name() const override { return "LocalSecondAnalytics"; }
    void SetLogging(bool aEnabled) override { _logging = aEnabled; }
    SdkResult Initialize(std::string_view aApiKey) override;
    bool IsInitialized() const override { return _initialized; }

    void LogEvent(std::string_view aName) override;
    void LogEvent(std::string_view aName, const SdkProperties& aProperties) override;
    void SetOnceUserProperty(std::string_view aKey, std::string_view aValue) override;

    std::int64_t GetSessionId() const override { return _sessionId; }
    std::string GetDeviceId() const override { return _deviceId; }

  private:
    bool Ready(std::string_view aWhat) const;
    void Echo(const std::string& aLine) const;

    EventLog& _log;
    std::int64_t _sessionId = 0;
    std::string _deviceId;
    std::set<std::string, std::less<>> _userPropertiesSet;
    bool _logging = false;
    bool _initialized = false;
};
} // namespace Anvil
