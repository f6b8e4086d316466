/*
 * Writes small JSON presets and templates into a scratch root and loads them through Resources,
 * which keeps one shared instance per path. The first tests follow references from asset to asset
 * and from asset to prefab, including cycles that can close only after loading. The last one feeds
 * wrong files and wrong requests to the same calls, and compares the text of the report with what
 * a designer should read.
 */
#include "DataTestSupport.h"

#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"

#include <gtest/gtest.h>

using namespace Anvil;
using namespace Anvil::Test;

namespace
{
class DataAssets : public DataFixture
{
  protected:
    std::string Errors(const DataReport& aReport)
    {
        std::string s;
        // Joined with line breaks, so comparing with a single message also fails when a second
        // error turns up.
        for (auto& e : aReport.Errors())
            s += (s.empty() ? "" : "\n") + e.ToString();
        return s;
    }
};
} // namespace

TEST_F(DataAssets, LoadByTypeAndShareOneInstancePerPath)
{
    // The part is written first because a missing referenced asset makes the load itself fail, so
    // Bolt has to be on disk before Easy is read.
    Write("Parts/Bolt", R"({"components": [{"type": "Knob", "value": 6}]})");
    Write("Presets/Easy",
          R"({"type": "TestPreset", "level": 2, "title": "Easy", "prefab": {"asset": "Parts/Bolt"}})");
    auto easy = Resources::LoadAsset<TestPreset>("Presets/Easy");
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(easy->level, 2);
    EXPECT_EQ(easy->title, "Easy");
    EXPECT_TRUE(Resources::IsAssetLoaded("Presets/Easy"));
    // Compares pointers, not contents: the second load has to return the cached instance.
    EXPECT_EQ(Resources::LoadAsset<TestPreset>("Presets/Easy"), easy);

    GameObject* bolt = easy->prefab.Instantiate();
    ASSERT_NE(bolt, nullptr);
    // The clone takes the last part of the template's path as its name.
    EXPECT_EQ(bolt->GetName(), "Bolt(Clone)");
    EXPECT_FLOAT_EQ(bolt->GetComponent<Knob>()->value, 6.f);
    EXPECT_FLOAT_EQ(easy->prefab.InstantiateAs<Knob>()->value, 6.f);
}

TEST_F(DataAssets, ADerivedTypeLoadsAsItsBaseAndCyclesOfReferencesResolveLazily)
{
    Write("Presets/Easy", R"({"type": "TestPreset", "level": 1, "next": {"asset": "Presets/Boss"}})");
    Write("Presets/Boss",
          R"({"type": "BossPreset", "level": 5, "rage": 1.5, "next": {"asset": "Presets/Easy"}})");
    auto easy = Resources::LoadAsset<TestPreset>("Presets/Easy");
    ASSERT_NE(easy, nullptr);
    // Get returns the declared type, although the file names a derived one. The dynamic_cast below
    // shows that a whole BossPreset was created.
    TestPreset* next = easy->next.Get();
    ASSERT_NE(next, nullptr);
    auto* boss = dynamic_cast<BossPreset*>(next);
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->rage, 1.5f);
    EXPECT_EQ(boss->level, 5);
    // Boss -> Easy was being loaded when Boss was read: it is looked up on first use.
    EXPECT_EQ(boss->next.Path(), "Presets/Easy");
    // Closes the cycle on the instance already held in easy, not on a second copy of the same
    // file.
    EXPECT_EQ(boss->next.Get(), easy.get());
    // The path was first loaded as a TestPreset reference, and asking for the derived type still
    // finds the same object.
    EXPECT_EQ(Resources::LoadAsset<BossPreset>("Presets/Boss").get(), boss);
}

TEST_F(DataAssets, CyclesOfTemplateReferencesResolveLazilyToo)
{
    Write("Parts/A", R"({"components": [{"type": "Everything", "prefab": {"asset": "Parts/B"}}]})");
    Write("Parts/B", R"({"components": [{"type": "Everything", "prefab": {"asset": "Parts/A"}}]})");
    auto a = Resources::Load("Parts/A");
    ASSERT_NE(a, nullptr);
    GameObject* ga = Instantiate(*a);
    // This refers to a field inside ga's component, so it is valid only while ga lives.
    const Prefab& toB = ga->GetComponent<Everything>()->prefab;
    ASSERT_NE(toB.Get(), nullptr);
    GameObject* gb = toB.Instantiate();
    EXPECT_EQ(gb->GetComponent<Everything>()->prefab.Get(), a.get());
}

TEST_F(DataAssets, WrongFilesAreReportedAndReturnNone)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // A position points at the offending value, not at its key: in the 1.5 case the number starts
    // at column 33. The cut-off text has 23 characters, so its error lies one past them, at 24. A
    // good asset of another type has no position, because nothing in its text is wrong.
    const Case cases[] = {
        {R"({"level": 1})",
         "Presets/X.json:1:1: expected \"type\" naming the data asset's type (TestPreset)"},
        {R"({"type": "Nope"})",
         "Presets/X.json:1:10: /type: expected a data asset type, found \"Nope\" (not registered)"},
        {R"({"type": "Tuning"})",
         "Presets/X.json:1:10: /type: expected a data asset type, found \"Tuning\" (not a data asset type)"},
        {R"({"type": "OtherAsset"})",
         "Presets/X.json: \"Presets/X\" is an asset of type OtherAsset, not TestPreset"},
        {R"({"type": "TestPreset", "level": 1.5})",
         "Presets/X.json:1:33: /level: expected an integer, found 1.5"},
        {R"({"type": "TestPreset", "next": {"asset": "Presets/Gone"}})",
         "Presets/X.json:1:42: /next/asset: cannot load the asset \"Presets/Gone\": data asset "
         "\"Presets/Gone\" not found"},
        {R"([])", "Presets/X.json:1:1: expected a data asset object, found an array"},
        {R"({"type": "TestPreset", )",
         "Presets/X.json:1:24: expected a string key after ',', found the end of the text"},
    };
    for (const Case& c : cases)
    {
        // Each round overwrites the same path, which works because a refused file leaves nothing
        // in the cache. That holds for the OtherAsset case too, whose file is sound but of the
        // wrong type for the request.
        Write("Presets/X", c.text);
        DataReport report;
        EXPECT_EQ(Resources::LoadAsset<TestPreset>("Presets/X", report), nullptr) << c.text;
        EXPECT_EQ(Errors(report), c.error) << c.text;
        EXPECT_FALSE(Resources::IsAssetLoaded("Presets/X"));
    }
    // Data assets have no objects to refer to.
    Write("Presets/Owned", R"({"type": "OtherAsset", "owner": {"ref": "."}})");
    DataReport report;
    EXPECT_EQ(Resources::LoadAsset<OtherAsset>("Presets/Owned", report), nullptr);
    EXPECT_EQ(Errors(report),
              "Presets/Owned.json:1:33: /owner: expected a value or an asset reference: a data asset "
              "has no objects to refer to");
    // A type asked for that is not registered at all.
    DataReport unregistered;
    // The file plays no part in this error: Color was never registered as an asset type, so the
    // request itself is refused.
    EXPECT_EQ(Resources::LoadAsset<Color>("Presets/Owned", unregistered), nullptr);
    EXPECT_EQ(Errors(unregistered), "Presets/Owned.json: the asset type asked for is not registered");
    // Asked as the wrong type once cached.
    Write("Presets/Other", R"({"type": "OtherAsset", "x": 3})");
    // This load puts the asset in the cache, so the type check below is made on a cached object.
    // Its message must match the one for a fresh load.
    EXPECT_EQ(Resources::LoadAsset<OtherAsset>("Presets/Other")->x, 3);
    DataReport wrong;
    EXPECT_EQ(Resources::LoadAsset<TestPreset>("Presets/Other", wrong), nullptr);
    EXPECT_EQ(Errors(wrong),
              "Presets/Other.json: \"Presets/Other\" is an asset of type OtherAsset, not TestPreset");
}
