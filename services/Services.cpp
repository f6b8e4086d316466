/*
 * Registers the service enumerations, records and components with the reflection registry. Names
 * of the enumerations come from the same EnumNames tables that EnumText reads, so registry and
 * service text agree.
 */
#include "services/Services.h"

#include "platform/scene/RefField.h"

namespace Kiln
{
namespace
{
// Pairs each name with its index, so the third name gets value 2. The enumerators must therefore
// run from 0 without gaps, in the order of the table; an inserted enumerator needs its name at the
// same place.
template <typename E> std::vector<std::pair<std::string, E>> EnumValues()
{
    std::vector<std::pair<std::string, E>> values;
    const auto names = EnumNames<E>::Get();
    for (std::size_t i = 0; i < names.size(); ++i)
        values.emplace_back(std::string(names[i]), static_cast<E>(i));
    return values;
}
} // namespace

void RegisterServicesTypes()
{
    using Anvil::RegisterComponent;
    using Anvil::TypeRegistry;
    TypeRegistry::RegisterEnum<TrackId>("TrackId", EnumValues<TrackId>());
    TypeRegistry::RegisterEnum<AdId>("AdId", EnumValues<AdId>());
    TypeRegistry::RegisterEnum<RemoteConfig::Kind>("RemoteConfig.Kind", EnumValues<RemoteConfig::Kind>());
    TypeRegistry::RegisterEnum<Fathom::VibroManager::HapticKind>(
        "VibroManager.HapticKind", EnumValues<Fathom::VibroManager::HapticKind>());
    TypeRegistry::Register<RemoteConfig::DecisionItem>("RemoteConfig.DecisionItem");
    TypeRegistry::Register<RemoteConfig::ConfigItem>("RemoteConfig.ConfigItem");

    RegisterComponent<StatsWrapper>("StatsWrapper");
    RegisterComponent<RemoteConfig>("RemoteConfig");
    RegisterComponent<Decision>("Decision");
    RegisterComponent<AdWrapper>("AdWrapper");
    RegisterComponent<Fathom::VibroManager>("VibroManager");
    RegisterComponent<Fathom::TestVibration>("TestVibration");
}

} // namespace Kiln
