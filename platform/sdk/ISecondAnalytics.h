#pragma once
// ISecondAnalytics: the second analytics SDK: named events with or without
// string properties, set-once user properties, session and device ids.
#include "platform/sdk/SdkTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Anvil
{
class ISecondAnalytics
{
  public:
    virtual ~ISecondAnalytics() = default;

    [[nodiscard]] virtual std::string Name() const = 0;
    // The SDK's own logging switch (its lines go to the engine log).
    virtual void SetLogging(bool aEnabled) = 0;
    // Refuses an empty key; the error text never contains the key.
    virtual SdkResult Initialize(std::string_view aApiKey) = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;

    virtual void LogEvent(std::string_view aName) = 0;
    // Properties keep the order given.
    virtual void LogEvent(std::string_view aName, const SdkProperties& aProperties) = 0;
    virtual void SetOnceUserProperty(std::string_view aKey, std::string_view aValue) = 0;

    // A new id every start of the game.
    [[nodiscard]] virtual std::int64_t GetSessionId() const = 0;
    // Stable for one data directory.
    [[nodiscard]] virtual std::string GetDeviceId() const = 0;
};
} // namespace Anvil
