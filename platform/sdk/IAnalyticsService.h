#pragma once
// IAnalyticsService: what the game asks of the analytics service SDK: design
// events, three custom dimensions, named timers and the remote configuration.
//
// The remote-configuration listener is called on the main thread from the
// SDK layer's pump (Sdk::Update), never from inside another call.
#include "platform/base/Event.h"

#include <functional>
#include <string>
#include <string_view>

namespace Anvil
{
class IAnalyticsService
{
  public:
    virtual ~IAnalyticsService() = default;

    [[nodiscard]] virtual std::string Name() const = 0;
    virtual void Initialize() = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;

    virtual void AddDesignEvent(std::string_view aEventId) = 0;
    virtual void SetCustomDimension01(std::string_view aValue) = 0;
    virtual void SetCustomDimension02(std::string_view aValue) = 0;
    virtual void SetCustomDimension03(std::string_view aValue) = 0;

    virtual void StartTimer(std::string_view aName) = 0;
    virtual void PauseTimer(std::string_view aName) = 0;
    virtual void ResumeTimer(std::string_view aName) = 0;

    [[nodiscard]] virtual bool IsRemoteConfigsReady() const = 0;
    [[nodiscard]] virtual std::string GetRemoteConfigsValueAsString(std::string_view aKey,
                                                                    std::string_view aDefault) const = 0;
    // The whole remote content as JSON text ("{}" when there is none).
    [[nodiscard]] virtual std::string GetRemoteConfigsContentAsString() const = 0;
    // Called whenever the remote configuration arrived or changed.
    virtual EventToken AddRemoteConfigsListener(std::function<void()> aListener) = 0;
    virtual void RemoveRemoteConfigsListener(EventToken aToken) = 0;

    // Called once a frame by the SDK layer (Sdk::Update) with real time; delivers queued notices.
    virtual void Update(double aRealDeltaSeconds) { (void)aRealDeltaSeconds; }
};
} // namespace Anvil
