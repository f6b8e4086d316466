/*
 * Resolves a setting name to a text or a Decision component by combining the designer's list, the
 * analytics service's remote values and the debug keys. The component that woke last, the debug
 * keys and the log switch live together in one context-held state, which is how the static lookups
 * reach them without an instance. Awake publishes the component and subscribes to remote updates;
 * OnDestroy ends the subscription. The lookups read the service at the moment of the call and
 * cache nothing, so a caller that asked too early has to ask again after an update.
 */
#include "services/remote/RemoteConfig.h"

#include "platform/base/Context.h"

#include "platform/base/Log.h"
#include "platform/scene/RefField.h"
#include "platform/sdk/Sdk.h"

#include <map>

namespace Kiln
{
namespace
{
struct RemoteConfigState
{
    Anvil::Ref<RemoteConfig> current;
    // The transparent comparison std::less<> lets find take a string_view without building a
    // std::string.
    std::map<std::string, std::string, std::less<>> debugKeys;
    bool isDebugLog = false;
};
RemoteConfigState& RemoteConfigGlobals()
{
    return Anvil::Context::Current().Get<RemoteConfigState>();
}

// Points into the map, so the result must be used before that key is set again. Null means no
// override, which differs from an override with empty text.
const std::string* DebugKey(std::string_view aName)
{
    auto found = RemoteConfigGlobals().debugKeys.find(aName);
    return found == RemoteConfigGlobals().debugKeys.end() ? nullptr : &found->second;
}

std::string Quoted(std::string_view aText)
{
    return "`" + std::string(aText) + "`";
}
} // namespace

void RemoteConfig::DecisionItem::Reflect(Anvil::TypeBuilder<DecisionItem>& aType)
{
    aType.Field("key", &DecisionItem::key).Field("decision", &DecisionItem::decision);
}

void RemoteConfig::ConfigItem::Reflect(Anvil::TypeBuilder<ConfigItem>& aType)
{
    aType.Field("kind", &ConfigItem::kind)
        .Field("name", &ConfigItem::name)
        .Field("defaultValue", &ConfigItem::defaultValue)
        .Field("isOpened", &ConfigItem::isOpened)
        .Field("decisions", &ConfigItem::decisions);
}

void RemoteConfig::Reflect(Anvil::TypeBuilder<RemoteConfig>& aType)
{
    aType.Field("debugLog", &RemoteConfig::debugLog).Field("configs", &RemoteConfig::configs);
}

void RemoteConfig::Awake()
{
    // Copied into the shared state before the first Log call, because the static Log reads the
    // flag there; changing debugLog after waking has no effect.
    RemoteConfigGlobals().isDebugLog = debugLog;
    RemoteConfigGlobals().current = this;
    Log("Remote Config Initialize!");
    // The listener captures this, so it must be removed before the component goes away; the token
    // kept here is what OnDestroy hands back.
    _listener = Anvil::Sdk::Analytics().AddRemoteConfigsListener([this] { ConfigUpdateHandler(); });
    _listening = true;
}

void RemoteConfig::OnDestroy()
{
    if (_listening) Anvil::Sdk::Analytics().RemoveRemoteConfigsListener(_listener);
    _listening = false;
}

void RemoteConfig::ConfigUpdateHandler()
{
    if (RemoteConfigGlobals().isDebugLog)
    {
        // The whole content can be large: built only when it is written.
        Anvil::IAnalyticsService& service = Anvil::Sdk::Analytics();
        Log("Remote configuration arrived from " + service.Name() + ".");
        Log("JSON: " + service.GetRemoteConfigsContentAsString());
    }
    EventConfigUpdate.Raise();
    // Taken out first: the callback may register the next one.
    if (auto callback = std::exchange(_configUpdateCallback, nullptr)) callback();
}

RemoteConfig* RemoteConfig::Current()
{
    RemoteConfig* current = RemoteConfigGlobals().current.Get();
    if (!current) Anvil::Log::Error("[RemoteConfig] Not initialized yet!");
    return current;
}

// Goes through Current, so a negative answer also writes the error to the log.
bool RemoteConfig::IsInitialized()
{
    return Current() != nullptr;
}

// Returns a copy, so callers may keep the item after the list changes. A miss gives a default item
// whose empty name is the sign that GetConfig and GetDecision test for. When names repeat, the
// first entry wins.
RemoteConfig::ConfigItem RemoteConfig::GetConfigItem(std::string_view aName)
{
    RemoteConfig* current = Current();
    if (!current) return {};
    for (const ConfigItem& item : current->configs)
        if (item.name == aName) return item;
    Anvil::Log::Error("[RemoteConfig] Can't find " + Quoted(aName) + " test! (-1)");
    return {};
}

std::string RemoteConfig::GetConfig(std::string_view aName)
{
    const ConfigItem item = GetConfigItem(aName);
    // A missing setting was reported already and yields no text.
    if (item.name.empty()) return {};
    // A wrong kind is only reported here and the value is still returned, whereas GetDecision
    // gives up on a wrong kind.
    if (item.kind != Kind::Config)
        Anvil::Log::Warning("[RemoteConfig] Requesting " + Quoted(aName) + " as config value but it's a " +
                            Quoted(EnumText(item.kind)) + " value.");
    const Anvil::IAnalyticsService& service = Anvil::Sdk::Analytics();
    if (service.IsRemoteConfigsReady())
        return service.GetRemoteConfigsValueAsString(aName, item.defaultValue);
    if (const std::string* debugKey = DebugKey(aName)) return *debugKey;
    return item.defaultValue;
}

std::string RemoteConfig::GetKey(std::string_view aName)
{
    const ConfigItem item = GetConfigItem(aName);
    const Anvil::IAnalyticsService& service = Anvil::Sdk::Analytics();
    std::string key = service.IsRemoteConfigsReady()
                          ? service.GetRemoteConfigsValueAsString(aName, item.defaultValue)
                          : item.defaultValue;
    if (const std::string* debugKey = DebugKey(aName)) key = *debugKey;
    return key;
}

std::optional<std::vector<std::string>> RemoteConfig::GetKeys(std::string_view aName)
{
    // Separates "no component yet" (nullopt) from "setting unknown or without decisions" (an empty
    // list).
    if (!IsInitialized()) return std::nullopt;
    std::vector<std::string> keys;
    for (const DecisionItem& d : GetConfigItem(aName).decisions)
        keys.push_back(d.key);
    return keys;
}

// Picks the key in rising priority: default, remote value, debug key. If no decision carries that
// key, the default's decision is tried. With decisions A and B, default A and remote key C, the
// first loop finds nothing and the second returns A. Null comes back when the default is not
// listed either, or when the chosen entry's reference is empty.
Decision* RemoteConfig::GetDecision(std::string_view aName)
{
    if (!IsInitialized()) return nullptr;
    const ConfigItem item = GetConfigItem(aName);
    if (item.name.empty()) return nullptr;
    if (item.kind != Kind::ABTest)
    {
        Anvil::Log::Warning("[RemoteConfig] Requesting " + Quoted(aName) + " as ABTest value but it's a " +
                            Quoted(EnumText(item.kind)) + " value.");
        return nullptr;
    }
    const Anvil::IAnalyticsService& service = Anvil::Sdk::Analytics();
    std::string key = item.defaultValue;
    if (service.IsRemoteConfigsReady()) key = service.GetRemoteConfigsValueAsString(aName, item.defaultValue);
    if (const std::string* debugKey = DebugKey(aName))
    {
        key = *debugKey;
        Log("Select decision " + Quoted(key) + " by debug key.");
    }
    else
        Log("Select decision " + Quoted(key) + ".");

    for (const DecisionItem& d : item.decisions)
        if (d.key == key) return d.decision.Get();

    Anvil::Log::Warning("[RemoteConfig] Can't find " + Quoted(key) +
                        " decision! Try to select default decision.");
    for (const DecisionItem& d : item.decisions)
        if (d.key == item.defaultValue)
        {
            Log("Selected default " + Quoted(item.defaultValue) + " decision.");
            return d.decision.Get();
        }
    return nullptr;
}

void RemoteConfig::SetDebugKey(std::string_view aName, std::string_view aKey)
{
    // Stored in the shared state, not in the component, so a key may be set before one wakes;
    // setting it again replaces the earlier one.
    RemoteConfigGlobals().debugKeys.insert_or_assign(std::string(aName), std::string(aKey));
    Log("Set debug key " + Quoted(aKey) + " for " + Quoted(aName) + " test.");
}

void RemoteConfig::OnConfigUpdate(std::function<void()> aCallback)
{
    if (RemoteConfig* current = Current()) current->_configUpdateCallback = std::move(aCallback);
}

void RemoteConfig::Log(std::string_view aValue)
{
    // Before a component has woken the flag is false, so these messages are dropped.
    if (RemoteConfigGlobals().isDebugLog) Anvil::Log::Info("[RemoteConfig] " + std::string(aValue));
}

} // namespace Kiln
