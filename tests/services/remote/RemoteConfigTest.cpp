/*
 * Checks how a setting gets its value from three sources: the default in the component's configs,
 * a debug key set in code, and a remote JSON file served by the fake analytics SDK. The lookups
 * are static and go through the current component, so they report errors until one has woken.
 * Remote values can be read right after the SDK initializes, while update notifications wait for
 * an SDK update. Later changes to the file are noticed when the poll interval has passed.
 */
#include "services/remote/RemoteConfig.h"

#include "platform/sdk/RemoteConfigFile.h"

#include "tests/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace Kiln
{
namespace
{
using Anvil::Severity;

// The game's settings enumeration: names equal the setting names. Its names come from
// the reflection registry, as a designer-made enumeration's would.
enum class Setting
{
    Speed,
    Layout,
    Colour,
    // Has no entry in the configs that Wake sets up, which the test for missing settings relies
    // on.
    Missing,
};

// Counts its runs, so a test can tell a decision that was merely selected from one that was
// executed.
struct Variant : Decision
{
    int executed = 0;
    void Execute() override { ++executed; }
};

class RemoteConfigTest : public Test::ServicesFixture
{
  protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        Anvil::TypeRegistry::RegisterEnum<Setting>("Setting", {{"Speed", Setting::Speed},
                                                               {"Layout", Setting::Layout},
                                                               {"Colour", Setting::Colour},
                                                               {"Missing", Setting::Missing}});
        variantA = &Anvil::GameObject::Create("A", boot->GetTransform()).AddComponent<Variant>();
        variantB = &Anvil::GameObject::Create("B", boot->GetTransform()).AddComponent<Variant>();
    }

    // The lookups work as soon as this returns, with no frame in between. The default of an ABTest
    // entry is a key into its own decision list: "a" leads to variantA.
    RemoteConfig& Wake()
    {
        return Add<RemoteConfig>(
            [&](RemoteConfig& r)
            {
                r.debugLog = true;
                r.configs = {
                    {RemoteConfig::Kind::Config, "Speed", "10", false, {}},
                    {RemoteConfig::Kind::ABTest, "Layout", "a", false, {{"a", variantA}, {"b", variantB}}},
                    {RemoteConfig::Kind::Config, "Colour", "blue", false, {}},
                };
            });
    }
    // The analytics service answers with this remote configuration.
    void Remote(const std::string& aJson)
    {
        // The file has to be in place before Initialize, because tests look values up straight
        // after this call without running a frame.
        sdk.Dir().Write(Anvil::Sdk::RemoteConfigFileName, aJson);
        Anvil::Sdk::Analytics().Initialize();
    }

    // Plain pointers to components that belong to their game objects; the fixture does not delete
    // them.
    Variant* variantA = nullptr;
    Variant* variantB = nullptr;
};

TEST_F(RemoteConfigTest, BeforeItWakesLookupsReportAndFallBack)
{
    EXPECT_EQ(RemoteConfig::Current(), nullptr);
    EXPECT_FALSE(RemoteConfig::IsInitialized());
    EXPECT_TRUE(RemoteConfig::GetConfigItem(Setting::Speed).name.empty());
    // No value at all means there is no component; an existing component answers with a list, even
    // if it is an empty one.
    EXPECT_EQ(RemoteConfig::GetKeys(Setting::Layout), std::nullopt);
    EXPECT_EQ(RemoteConfig::GetDecision(Setting::Layout), nullptr);
    RemoteConfig::OnConfigUpdate([] { FAIL(); });
    EXPECT_GE(log.Count(Severity::Error, "[RemoteConfig] Not initialized yet!"), 5) << log.Dump();
}

// GetConfig ranks remote, debug key, default; GetKey ranks debug key, remote, default. With 10 as
// default, 20 as debug key and 30 as remote value, the first gives 30 and the second 20.
TEST_F(RemoteConfigTest, ConfigPrecedenceDiffersBetweenGetConfigAndGetKey)
{
    Wake();
    EXPECT_EQ(RemoteConfig::GetConfig(Setting::Speed), "10");
    EXPECT_EQ(RemoteConfig::GetKey(Setting::Speed), "10");

    RemoteConfig::SetDebugKey(Setting::Speed, "20");
    EXPECT_TRUE(log.Contains("[RemoteConfig] Set debug key `20` for `Speed` test."));
    EXPECT_EQ(RemoteConfig::GetConfig(Setting::Speed), "20");
    EXPECT_EQ(RemoteConfig::GetKey(Setting::Speed), "20");

    Remote(R"({"Speed": "30"})");
    EXPECT_EQ(RemoteConfig::GetConfig(Setting::Speed), "30") << "a remote value wins over the debug key";
    EXPECT_EQ(RemoteConfig::GetKey(Setting::Speed), "20") << "the debug key wins over the remote value";
    EXPECT_EQ(RemoteConfig::GetConfig(Setting::Colour), "blue") << "remote ready without the key: default";
}

TEST_F(RemoteConfigTest, DecisionsFollowRemoteValueDebugKeyAndDefault)
{
    Wake();
    // The cases build on each other, since one component serves the whole loop: the last one adds
    // debug key "a" while the remote value is still "b". Decisions therefore rank their sources as
    // GetKey does, not as GetConfig does. Reordering the rows would change the results.
    struct Case
    {
        const char* remote;
        const char* debugKey;
        bool expectB;
        const char* line;
    } const cases[] = {
        {nullptr, nullptr, false, "[RemoteConfig] Select decision `a`."},
        {R"({"Layout": "b"})", nullptr, true, "[RemoteConfig] Select decision `b`."},
        {R"({"Layout": "b"})", "a", false, "[RemoteConfig] Select decision `a` by debug key."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        log.Clear();
        if (c.remote) Remote(c.remote);
        if (c.debugKey) RemoteConfig::SetDebugKey(Setting::Layout, c.debugKey);
        EXPECT_EQ(RemoteConfig::GetDecision(Setting::Layout), c.expectB ? variantB : variantA);
        EXPECT_TRUE(log.Contains(c.line)) << log.Dump();
    }
    // The debug key from the last case still selects variantA. It has now been returned three
    // times but has run once, so GetDecision selects without executing.
    RemoteConfig::GetDecision(Setting::Layout)->Execute();
    EXPECT_EQ(variantA->executed, 1);
}

// The remote key "c" matches neither "a" nor "b", so the lookup warns once and then tries the
// default.
TEST_F(RemoteConfigTest, AnUnknownRemoteDecisionFallsBackToTheDefault)
{
    Wake();
    Remote(R"({"Layout": "c"})");
    EXPECT_EQ(RemoteConfig::GetDecision(Setting::Layout), variantA);
    EXPECT_EQ(log.Count(Severity::Warning,
                        "[RemoteConfig] Can't find `c` decision! Try to select default decision."),
              1)
        << log.Dump();
    EXPECT_TRUE(log.Contains("[RemoteConfig] Selected default `a` decision.")) << log.Dump();
}

// The default "z" is missing from the decision list, so there is nothing left to fall back to.
// Callers have to expect null from GetDecision.
TEST_F(RemoteConfigTest, AMissingDefaultDecisionGivesNone)
{
    Add<RemoteConfig>(
        [&](RemoteConfig& r) {
            r.configs = {{RemoteConfig::Kind::ABTest, "Layout", "z", false, {{"a", variantA}}}};
        });
    EXPECT_EQ(RemoteConfig::GetDecision(Setting::Layout), nullptr);
    EXPECT_EQ(log.Count(Severity::Warning, "Can't find `z` decision!"), 1) << log.Dump();
}

// A lookup of the wrong kind warns but is not cut short: GetConfig still returns the default key
// of the ABTest entry, while Speed has no decisions to offer.
TEST_F(RemoteConfigTest, KindMismatchesWarnWithTheKindName)
{
    Wake();
    EXPECT_EQ(RemoteConfig::GetDecision(Setting::Speed), nullptr);
    EXPECT_TRUE(log.Contains("[RemoteConfig] Requesting `Speed` as ABTest value but it's a `Config` value."))
        << log.Dump();
    EXPECT_EQ(RemoteConfig::GetConfig(Setting::Layout), "a") << "goes on after the warning";
    EXPECT_TRUE(log.Contains("[RemoteConfig] Requesting `Layout` as config value but it's a `ABTest` value."))
        << log.Dump();
}

TEST_F(RemoteConfigTest, AMissingSettingIsReportedOnceAndYieldsEmptyResults)
{
    Wake();
    // A remote value alone does not make a setting known; without an entry in configs it is
    // ignored.
    Remote(R"({"Missing": "remote"})");
    log.Clear();
    EXPECT_EQ(RemoteConfig::GetConfig(Setting::Missing), "");
    EXPECT_EQ(RemoteConfig::GetKeys(Setting::Missing), std::vector<std::string>{});
    EXPECT_EQ(RemoteConfig::GetDecision(Setting::Missing), nullptr);
    EXPECT_EQ(log.Count(Severity::Error, "[RemoteConfig] Can't find `Missing` test! (-1)"), 3) << log.Dump();
    // Counting at Warning takes in errors as well, so a total of three means that no warning was
    // logged beside them.
    EXPECT_EQ(log.Count(Severity::Warning), 3) << "nothing but the three errors: " << log.Dump();
}

TEST_F(RemoteConfigTest, KeysListTheDecisionsInOrder)
{
    Wake();
    EXPECT_EQ(RemoteConfig::GetKeys(Setting::Layout), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(RemoteConfig::GetKeys(Setting::Speed), std::vector<std::string>{});
    EXPECT_EQ(RemoteConfig::GetConfigItem(Setting::Layout).defaultValue, "a");
}

// OnConfigUpdate holds a single callback: registering "b" replaces "a". The event is raised before
// the callback, and the callback is used up by the first update, so the second update adds just
// "event".
TEST_F(RemoteConfigTest, UpdatesRaiseTheEventEveryTimeAndTheOneShotCallbackOnce)
{
    RemoteConfig& config = Wake();
    std::vector<std::string> calls;
    config.EventConfigUpdate.Subscribe([&] { calls.push_back("event"); });
    RemoteConfig::OnConfigUpdate([&] { calls.push_back("a"); });
    RemoteConfig::OnConfigUpdate([&] { calls.push_back("b"); });

    Remote(R"({"Speed": "30"})");
    EXPECT_TRUE(calls.empty()) << "the remote answer arrives on a later frame";
    RunFrames(1);
    Anvil::Sdk::Update(0.016);
    EXPECT_EQ(calls, (std::vector<std::string>{"event", "b"}));
    EXPECT_TRUE(log.Contains(R"([RemoteConfig] JSON: {"Speed":"30"})")) << log.Dump();

    sdk.Dir().Write(Anvil::Sdk::RemoteConfigFileName, R"({"Speed": "40"})");
    // Stepping by a whole poll interval makes the SDK look at the rewritten file again.
    Anvil::Sdk::Update(Anvil::RemoteConfigFile::PollSeconds);
    EXPECT_EQ(calls, (std::vector<std::string>{"event", "b", "event"}));
    EXPECT_EQ(RemoteConfig::GetConfig(Setting::Speed), "40");
}

TEST_F(RemoteConfigTest, AHalfWrittenRemoteFileKeepsTheLastValuesAndRaisesNoUpdate)
{
    RemoteConfig& config = Wake();
    int updates = 0;
    config.EventConfigUpdate.Subscribe([&] { ++updates; });
    Remote(R"({"Speed": "30", "Colour": "red"})");
    Anvil::Sdk::Update(0.016);
    ASSERT_EQ(updates, 1);

    // The text breaks off inside the second key. Speed is already complete as "40", yet it must
    // stay "30": a file is taken over as a whole or not at all.
    sdk.Dir().Write(Anvil::Sdk::RemoteConfigFileName, R"({"Speed": "40", "Col)");
    Anvil::Sdk::Update(Anvil::RemoteConfigFile::PollSeconds);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(RemoteConfig::GetConfig(Setting::Speed), "30");
    EXPECT_EQ(RemoteConfig::GetConfig(Setting::Colour), "red");
    EXPECT_EQ(log.Count(Severity::Error, "remote-config.json: line 1, column"), 1) << log.Dump();

    sdk.Dir().Write(Anvil::Sdk::RemoteConfigFileName, R"({"Speed": "40", "Colour": "red"})");
    Anvil::Sdk::Update(Anvil::RemoteConfigFile::PollSeconds);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(RemoteConfig::GetConfig(Setting::Speed), "40");
}

// The callback slot has to be emptied before the callback runs. If it were cleared afterwards, the
// registration made inside the call would be lost and the second update would leave calls at 1.
TEST_F(RemoteConfigTest, ACallbackMayRegisterTheNextOne)
{
    Wake();
    int calls = 0;
    std::function<void()> again = [&]
    {
        ++calls;
        RemoteConfig::OnConfigUpdate(again);
    };
    RemoteConfig::OnConfigUpdate(again);
    Remote(R"({"Speed": "30"})");
    Anvil::Sdk::Update(0.016);
    sdk.Dir().Write(Anvil::Sdk::RemoteConfigFileName, R"({"Speed": "31"})");
    Anvil::Sdk::Update(Anvil::RemoteConfigFile::PollSeconds);
    EXPECT_EQ(calls, 2);
}

// The subscription ends with the component: an SDK answer that arrives after the destruction must
// not reach the handler.
TEST_F(RemoteConfigTest, ADestroyedComponentHearsNoMoreUpdates)
{
    RemoteConfig& config = Wake();
    int calls = 0;
    config.EventConfigUpdate.Subscribe([&] { ++calls; });
    Anvil::Object::Destroy(&config);
    RunFrames(1);
    Remote(R"({"Speed": "30"})");
    Anvil::Sdk::Update(0.016);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(RemoteConfig::Current(), nullptr);
}

// The key is set while no component exists, so it is stored outside of it. The component that
// wakes later has 10 as its default but answers 99.
TEST_F(RemoteConfigTest, DebugKeysOutliveTheComponentAndApplyToTheNextOne)
{
    RemoteConfig::SetDebugKey(Setting::Speed, "99");
    Wake();
    EXPECT_EQ(RemoteConfig::GetConfig(Setting::Speed), "99");
    EXPECT_TRUE(log.Contains("[RemoteConfig] Remote Config Initialize!"));
}
} // namespace
} // namespace Kiln
