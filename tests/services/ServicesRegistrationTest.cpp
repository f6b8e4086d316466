/*
 * Checks that the service types can be found by text name, as a scene loader would look them up,
 * and that their fields and enum values carry the expected names. Both tests call
 * RegisterServicesTypes first, because the registry lookups depend on it.
 */
#include "services/Services.h"

#include "platform/scene/GameObject.h"
#include "tests/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace Kiln
{
namespace
{
class ServicesRegistration : public Test::ServicesFixture
{
};

TEST_F(ServicesRegistration, TheBootComponentsCanBeAddedByName)
{
    RegisterServicesTypes();
    for (const char* name :
         {"StatsWrapper", "RemoteConfig", "AdWrapper", "VibroManager", "Decision", "TestVibration"})
    {
        SCOPED_TRACE(name);
        const Anvil::TypeInfo* info = Anvil::TypeRegistry::Find(std::string_view(name));
        // A fatal assertion, since info is dereferenced on the next lines.
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->isComponent);
        ASSERT_TRUE(info->addComponent);
        EXPECT_NE(info->addComponent(boot), nullptr);
    }
    // The components were added outside an activation batch and have already woken, so their
    // static state can be read at once.
    EXPECT_TRUE(AdWrapper::IsReady());
    EXPECT_TRUE(StatsWrapper::IsReadyAnalyticsService());
    EXPECT_NE(RemoteConfig::Current(), nullptr);
}

TEST_F(ServicesRegistration, FieldsAndEnumsAreKnownByTheirDesignerNames)
{
    RegisterServicesTypes();
    const Anvil::TypeInfo* ads = Anvil::TypeRegistry::Find(std::string_view("AdWrapper"));
    ASSERT_NE(ads, nullptr);
    for (const char* field :
         {"debugLog", "debugMode", "trackStats", "autoRequest", "iOsKey", "androidKey", "debugIosKey",
          "debugAndroidKey", "isUseDelayBetweenInterstitials", "delayBetweenInterstitials"})
        EXPECT_NE(ads->FindField(field), nullptr) << field;

    const Anvil::TypeInfo* remote = Anvil::TypeRegistry::Find(std::string_view("RemoteConfig"));
    ASSERT_NE(remote, nullptr);
    const Anvil::FieldInfo* configs = remote->FindField("configs");
    ASSERT_NE(configs, nullptr);
    EXPECT_EQ(configs->type.kind, Anvil::FieldKind::List);

    const Anvil::EnumInfo* kind = Anvil::TypeRegistry::FindEnum(typeid(RemoteConfig::Kind));
    ASSERT_NE(kind, nullptr);
    // Starting at -1 means a lookup that leaves the output untouched cannot pass as 1.
    long long value = -1;
    EXPECT_TRUE(kind->ValueOf("Config", value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(EnumText(TrackId::LevelCompleted), "LevelCompleted");
    // 42 has no name in AdId, so the text falls back to the number itself.
    EXPECT_EQ(EnumText(static_cast<AdId>(42)), "42");
}
} // namespace
} // namespace Kiln
