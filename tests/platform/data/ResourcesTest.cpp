/*
 * Tests how Resources turns a resource path into a file, caches loaded templates and lets other
 * asset kinds plug in. A path that could leave the root is refused even if a file is there. Loaded
 * templates are shared through the cache, which drops them on request or when the root changes; a
 * failed load leaves nothing in it. Files are rewritten between loads to tell a cached template
 * from a fresh one.
 */
#include "DataTestSupport.h"

#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"

#include <gtest/gtest.h>

using namespace Anvil;
using namespace Anvil::Test;

namespace
{
class ResourcesTest : public DataFixture
{
};

// Restores an environment variable when it goes.
class EnvGuard
{
  public:
    // Keeps the pointer, not a copy of the name, so the name has to outlive the guard, as a
    // literal does.
    explicit EnvGuard(const char* aName) : _name(aName)
    {
        // The value is copied because a later setenv can invalidate what getenv returned. _had
        // tells a variable that was empty from one that was not set, which the destructor must
        // remove instead.
        if (const char* v = std::getenv(aName)) _old = v, _had = true;
    }
    ~EnvGuard()
    {
        if (_had)
            ::setenv(_name, _old.c_str(), 1);
        else
            ::unsetenv(_name);
    }

  private:
    const char* _name;
    std::string _old;
    bool _had = false;
};
} // namespace

TEST_F(ResourcesTest, PathsMapIntoTheAssetsRoot)
{
    EXPECT_EQ(Resources::Root(), root);
    EXPECT_EQ(Resources::ResourceFile("UI/LobbyView/LobbyView"),
              root + "/Resources/UI/LobbyView/LobbyView.json");
    EXPECT_EQ(Resources::SceneFile("Level1"), root + "/Scenes/Level1.json");
    // Error messages name a resource in this form, without the root and its Resources folder.
    EXPECT_EQ(Resources::DisplayName("UI/LobbyView/LobbyView"), "UI/LobbyView/LobbyView.json");
}

TEST_F(ResourcesTest, PathsThatWouldLeaveTheRootAreRefused)
{
    struct Case
    {
        // A string rather than a char pointer, because one path holds a NUL in the middle.
        std::string path;
        const char* why; // nullptr: valid
    };
    // Spaces are allowed inside a segment. A slash at the end leaves an empty last segment, so
    // "UI/" fails for the same reason as "UI//Lobby".
    const Case cases[] = {
        {"UI/LobbyView/LobbyView", nullptr},
        {"Saw", nullptr},
        {"Tools/Saw v2", nullptr},
        {"", "the path is empty"},
        {"../secret", "\"..\" would leave the assets root"},
        {"UI/../../secret", "\"..\" would leave the assets root"},
        {"/etc/passwd", "absolute paths are not allowed; paths start inside the assets root"},
        {"UI\\Lobby", "backslashes are not allowed; use '/'"},
        {"C:/Windows", "drive letters and ':' are not allowed"},
        {"UI//Lobby", "empty path segment"},
        {"UI/", "empty path segment"},
        {"./UI", "\".\" segments are not allowed"},
        {std::string("UI\0x", 4), "the path holds a NUL character"},
    };
    for (const Case& c : cases)
    {
        std::string why;
        EXPECT_EQ(Resources::IsValidPath(c.path, &why), c.why == nullptr) << c.path;
        if (c.why)
        {
            EXPECT_EQ(why, c.why) << c.path;
        }
    }
    // A file outside the root exists, but no resource path reaches it.
    WriteFile("secret.json", "{}");
    // Resources/../secret.json under the root would name the file just written, so false here
    // comes from refusing the path, not from a missing file.
    EXPECT_FALSE(Resources::Exists("../secret"));
    LogCapture log;
    EXPECT_EQ(Resources::Load("../secret"), nullptr);
    EXPECT_TRUE(
        log.Contains("Data ► refused resource path \"../secret\": \"..\" would leave the assets root"))
        << log.Dump();
    EXPECT_EQ(Instantiate("../secret"), nullptr);
}

TEST_F(ResourcesTest, DefaultRootComesFromTheEnvironmentFirst)
{
    EnvGuard guard("WORKBENCH_ASSETS");
    ::setenv("WORKBENCH_ASSETS", "/opt/wb/assets", 1);
    EXPECT_EQ(Resources::DefaultRoot(), "/opt/wb/assets");
    ::unsetenv("WORKBENCH_ASSETS");
    const std::string fallback = Resources::DefaultRoot();
    EXPECT_TRUE(fallback == "assets" || fallback.ends_with("/assets")) << fallback;
    // SetRoot("") goes back to the default.
    ::setenv("WORKBENCH_ASSETS", root.c_str(), 1);
    // A root that was set outranks the variable, which at this point names the test's own root.
    Resources::SetRoot("/somewhere/else");
    EXPECT_EQ(Resources::Root(), "/somewhere/else");
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root(), root);
}

TEST_F(ResourcesTest, CacheLoadsOnceAndUnloadsOnRequest)
{
    Write("Tools/Saw", R"({"components": [{"type": "Knob"}]})");
    Write("Tools/Drill", R"({})");
    EXPECT_TRUE(Resources::Exists("Tools/Saw"));
    EXPECT_FALSE(Resources::Exists("Tools/Nope"));
    EXPECT_FALSE(Resources::IsLoaded("Tools/Saw"));

    // Held to the end of the test, which is what keeps UnloadUnused from dropping Tools/Saw below.
    auto saw = Resources::Load("Tools/Saw");
    ASSERT_NE(saw, nullptr);
    EXPECT_TRUE(Resources::IsLoaded("Tools/Saw"));
    EXPECT_EQ(Resources::Load("Tools/Saw"), saw);
    EXPECT_EQ(saw->GetPath(), "Tools/Saw");
    // The returned pointer is dropped at once, so nobody but the cache holds Drill.
    ASSERT_NE(Resources::Load("Tools/Drill"), nullptr);

    // Only entries nobody holds go.
    EXPECT_EQ(Resources::UnloadUnused(), 1u);
    EXPECT_TRUE(Resources::IsLoaded("Tools/Saw"));
    EXPECT_FALSE(Resources::IsLoaded("Tools/Drill"));

    // Unlike UnloadUnused, this drops the entry although saw still holds the template; the second
    // call finds no entry and returns false.
    EXPECT_TRUE(Resources::Unload("Tools/Saw"));
    EXPECT_FALSE(Resources::Unload("Tools/Saw"));
    EXPECT_FALSE(Resources::IsLoaded("Tools/Saw"));
    // The holder keeps a working template; the next load reads the file again.
    EXPECT_NE(Instantiate(*saw), nullptr);
    Write("Tools/Saw", R"({"components": [{"type": "Knob"}, {"type": "Knob"}]})");
    auto again = Resources::Load("Tools/Saw");
    // saw keeps the old template alive, so its address cannot have been reused and the comparison
    // is reliable.
    EXPECT_NE(again, saw);
    EXPECT_EQ(Instantiate(*again)->GetComponents<Knob>().size(), 2u);
}

TEST_F(ResourcesTest, AFailedLoadIsNotCachedSoAFixedFileLoads)
{
    Write("Tools/Saw", R"({"components": [{"type": "Knob", "value": "x"}]})");
    {
        LogCapture log;
        EXPECT_EQ(Resources::Load("Tools/Saw"), nullptr);
        EXPECT_EQ(log.Count(Severity::Error, "/components/0/value: expected a number, found a string"), 1)
            << log.Dump();
    }
    EXPECT_FALSE(Resources::IsLoaded("Tools/Saw"));
    Write("Tools/Saw", R"({"components": [{"type": "Knob", "value": 1}]})");
    EXPECT_NE(Resources::Load("Tools/Saw"), nullptr);
    LogCapture log;
    EXPECT_EQ(Resources::Load("Tools/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Tools/Missing.json: template \"Tools/Missing\" not found")) << log.Dump();
}

TEST_F(ResourcesTest, ChangingTheRootEmptiesTheCache)
{
    Write("Tools/Saw", "{}");
    ASSERT_NE(Resources::Load("Tools/Saw"), nullptr);
    Resources::SetRoot(root); // same root: nothing changes
    EXPECT_TRUE(Resources::IsLoaded("Tools/Saw"));
    // The same path could name a different file under the new root, so what was read from the old
    // one has to go.
    Resources::SetRoot(root + "/other");
    EXPECT_FALSE(Resources::IsLoaded("Tools/Saw"));
}

TEST_F(ResourcesTest, OtherModulesAddLoadersForTheirAssetKinds)
{
    struct Sound
    {
        std::string path;
    };
    // A loader is found by type and returns a shared_ptr<void>. That pointer still destroys a
    // Sound correctly, but the caller has to cast it back to the type it asked for.
    Resources::RegisterLoader(
        typeid(Sound), [](std::string_view aPath, DataReport&)
        { return std::static_pointer_cast<void>(std::make_shared<Sound>(Sound{std::string(aPath)})); });
    DataReport report;
    auto sound = std::static_pointer_cast<Sound>(Resources::LoadAs(typeid(Sound), "Audio/Click", report));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->path, "Audio/Click");
    struct Unknown
    {
    };
    EXPECT_EQ(Resources::LoadAs(typeid(Unknown), "X", report), nullptr);
    // Both calls used the same report, so this being its first error also shows that loading the
    // sound added none.
    EXPECT_EQ(report.FirstError(), "X.json: no loader for the asset type this field refers to");
}
