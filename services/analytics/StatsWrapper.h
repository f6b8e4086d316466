#pragma once
// StatsWrapper: the one place the game reports analytics through. When it
// wakes it initialises the social SDK, the second analytics SDK and the
// analytics service SDK; every tracked event then fans out to each analytics
// SDK that is ready (named event with a property map to the second SDK, a
// design event "Name:key1value1:key2value2" to the service).
// All operations are static; the component only carries the designer
// settings. Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/sdk/SdkTypes.h"
#include "services/EnumText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Kiln
{
// Properties as ordered pairs of text (key, value); callers keep keys distinct.
using StatsProperties = Anvil::SdkProperties;

class StatsWrapper : public Anvil::Component
{
  public:
    // Write debug lines and let the second analytics SDK log.
    bool debugLog = false;
    // Key the second analytics SDK is initialised with; empty takes the game's SDK settings.
    std::string apiKey;

    static void Reflect(Anvil::TypeBuilder<StatsWrapper>& aType);

    template <typename T>
    requires std::is_enum_v<T>
    static void Track(T aEnumID) { TrackEvent(EnumText(aEnumID), nullptr); }
    template <typename T, typename V>
    requires std::is_enum_v<T>
    static void Track(T aEnumID, std::string_view aKey, const V& aValue)
    {
        const StatsProperties properties{{std::string(aKey), TextOf(aValue)}};
        TrackEvent(EnumText(aEnumID), &properties);
    }
    template <typename T>
    requires std::is_enum_v<T>
    static void Track(T aEnumID, const StatsProperties& aProperties)
    {
        TrackEvent(EnumText(aEnumID), &aProperties);
    }

    // Custom dimension 1, 2 or 3 of the analytics service.
    static void SetCustomDimension(std::string_view aValue, int aDimensionIndex = 1);
    static void SetOnceUserProperty(std::string_view aKey, std::string_view aValue);
    // Not forwarded to any SDK (both report it as not implemented).
    static void TrackVirtualCurrency(std::string_view aItemName, int aCost,
                                     std::string_view aCurrency = "coin");

    // The second SDK's ids when it is ready; otherwise a fresh random 1000..9998 and "<Undifined>".
    [[nodiscard]] static std::int64_t SessionID();
    [[nodiscard]] static std::string DeviceID();
    [[nodiscard]] static bool IsReadySecondAnalytics();
    [[nodiscard]] static bool IsReadyAnalyticsService();
    [[nodiscard]] static StatsWrapper* Instance();

    // "[StatsWrapper] " + aValue to the engine log, when debugging.
    static void Log(std::string_view aValue);

    void Awake() override;
    void OnDestroy() override;
    bool Ticks() const override { return false; }

  private:
    static void TrackEvent(const std::string& aName, const StatsProperties* aProperties);
    void InitializeSocial();
    void InitializeSecondAnalytics();
    void InitializeAnalyticsService();
    static void SocialInitCompleteHandler();
    static void SocialHideGameHandler(bool aIsGameShown);
};
} // namespace Kiln
