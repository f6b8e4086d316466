#pragma once
// LocalAnalyticsService: the stand-in of the analytics service SDK. Design
// events, dimensions and timers go to the event log; the remote
// configuration comes from a RemoteConfigFile read at Initialize and polled
// from Update. The first content is announced on the first Update after
// Initialize (as a real service's answer arrives after start), every later
// change on the Update that finds it.
#include "platform/sdk/EventLog.h"
#include "platform/sdk/IAnalyticsService.h"
#include "platform/sdk/RemoteConfigFile.h"

namespace Anvil
{
class LocalAnalyticsService final : public IAnalyticsService
{
  public:
    // aRemoteConfigPath empty: no remote configuration (ready and empty after Initialize).
    LocalAnalyticsService(EventLog& aLog, std::string aRemoteConfigPath);

    std::string Name() const override { return "LocalAnalyticsService"; }
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }

    void AddDesignEvent(std::string_view aEventId) override;
    void SetCustomDimension01(std::string_view aValue) override { Dimension(1, aValue); }
    void SetCustomDimension02(std::string_view aValue) override { Dimension(2, aValue); }
    void SetCustomDimension03(std::string_view aValue) override { Dimension(3, aValue); }

    void StartTimer(std::string_view aName) override { Timer("start", aName); }
    void PauseTimer(std::string_view aName) override { Timer("pause", aName); }
    void ResumeTimer(std::string_view aName) override { Timer("resume", aName); }

    bool IsRemoteConfigsReady() const override { return _remoteReady; }
    std::string GetRemoteConfigsValueAsString(std::string_view aKey,
                                              std::string_view aDefault) const override;
    std::string GetRemoteConfigsContentAsString() const override;
    EventToken AddRemoteConfigsListener(std::function<void()> aListener) override;
    void RemoveRemoteConfigsListener(EventToken aToken) override;

    // Delivers pending remote-configuration notices and polls the file.
    void Update(double aRealDeltaSeconds) override;

  private:
    bool Ready(std::string_view aWhat) const;
    void Dimension(int aIndex, std::string_view aValue);
    void Timer(std::string_view aAction, std::string_view aName);

    EventLog& _log;
    std::optional<RemoteConfigFile> _remote;
    Event<> _remoteUpdated;
    bool _initialized = false;
    bool _remoteReady = false;
    bool _noticePending = false;
};
} // namespace Anvil
