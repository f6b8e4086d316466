#pragma once
// RemoteConfig: named settings and A/B tests whose values come from the
// analytics service's remote configuration, with designer defaults for the
// time before (or without) a remote answer and in-memory debug overrides.
//
// Settings are addressed by a value of any enumeration whose value names
// equal the setting names (see EnumText.h for how names are found). A
// `Config` setting yields text; an `ABTest` setting yields one of its
// Decision components. Lookups are static and read the component that woke
// last; before it wakes they report "Not initialized yet!" and fall back.
// The update handler runs on the main thread from the SDK layer's pump.
#include "platform/base/Event.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "services/EnumText.h"
#include "services/remote/Decision.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kiln
{
class RemoteConfig : public Anvil::Component
{
  public:
    enum class Kind
    {
        ABTest = 0,
        Config = 1,
    };

    struct DecisionItem
    {
        std::string key;
        Anvil::Ref<Decision> decision;

        static void Reflect(Anvil::TypeBuilder<DecisionItem>& aType);
    };

    struct ConfigItem
    {
        Kind kind = Kind::ABTest;
        std::string name;
        std::string defaultValue;
        bool isOpened = false; // designer convenience; not read at run time
        std::vector<DecisionItem> decisions;

        static void Reflect(Anvil::TypeBuilder<ConfigItem>& aType);
    };

    bool debugLog = false;
    std::vector<ConfigItem> configs;
    // Raised on every remote update, before the one-shot callback.
    Anvil::Event<> EventConfigUpdate;

    static void Reflect(Anvil::TypeBuilder<RemoteConfig>& aType);

    // The component; none (with the error "[RemoteConfig] Not initialized yet!") before one woke.
    [[nodiscard]] static RemoteConfig* Current();
    [[nodiscard]] static bool IsInitialized();

    template <typename T>
    requires std::is_enum_v<T>
    [[nodiscard]] static ConfigItem GetConfigItem(T aConfigId)
    {
        return GetConfigItem(std::string_view(EnumText(aConfigId)));
    }
    template <typename T>
    requires std::is_enum_v<T>
    [[nodiscard]] static std::string GetConfig(T aConfigId)
    {
        return GetConfig(std::string_view(EnumText(aConfigId)));
    }
    template <typename T>
    requires std::is_enum_v<T>
    [[nodiscard]] static std::string GetKey(T aConfigId)
    {
        return GetKey(std::string_view(EnumText(aConfigId)));
    }
    template <typename T>
    requires std::is_enum_v<T>
    [[nodiscard]] static std::optional<std::vector<std::string>> GetKeys(T aConfigId)
    {
        return GetKeys(std::string_view(EnumText(aConfigId)));
    }
    template <typename T>
    requires std::is_enum_v<T>
    [[nodiscard]] static Decision* GetDecision(T aConfigId)
    {
        return GetDecision(std::string_view(EnumText(aConfigId)));
    }
    template <typename T>
    requires std::is_enum_v<T>
    static void SetDebugKey(T aConfigId, std::string_view aKey)
    {
        SetDebugKey(std::string_view(EnumText(aConfigId)), aKey);
    }

    // The same lookups by setting name.
    [[nodiscard]] static ConfigItem GetConfigItem(std::string_view aName);
    // Remote value when the remote configuration is ready (a debug key does not override it), else
    // the debug key, else the default. A missing setting yields no text.
    [[nodiscard]] static std::string GetConfig(std::string_view aName);
    // Remote value (or the default) replaced by the debug key when one is set.
    [[nodiscard]] static std::string GetKey(std::string_view aName);
    // None when not initialised.
    [[nodiscard]] static std::optional<std::vector<std::string>> GetKeys(std::string_view aName);
    [[nodiscard]] static Decision* GetDecision(std::string_view aName);
    static void SetDebugKey(std::string_view aName, std::string_view aKey);

    // One-shot callback for the next remote update (replaces an earlier one; ignored when not initialised).
    static void OnConfigUpdate(std::function<void()> aCallback);
    // "[RemoteConfig] " + aValue to the engine log when debugging.
    static void Log(std::string_view aValue);

    void Awake() override;
    void OnDestroy() override;
    bool Ticks() const override { return false; }

  private:
    void ConfigUpdateHandler();

    std::function<void()> _configUpdateCallback;
    Anvil::EventToken _listener = 0;
    bool _listening = false;
};

template <> struct EnumNames<RemoteConfig::Kind>
{
    static constexpr std::array<std::string_view, 2> names = {"ABTest", "Config"};
    static std::span<const std::string_view> Get() { return names; }
};
} // namespace Kiln
