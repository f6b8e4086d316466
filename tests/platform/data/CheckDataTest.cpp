#include "DataTestSupport.h"

#include "platform/data/CheckData.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneLoader.h"

#include <gtest/gtest.h>

using namespace Anvil;
using namespace Anvil::Test;

namespace
{
const std::string kFixtures = WB_DATA_FIXTURES;

class CheckData : public SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        RegisterDataTestTypes();
    }
};
} // namespace

TEST_F(CheckData, AGoodTreeHasNoErrorsAndItsSceneLoads)
{
    DataReport report;
    EXPECT_EQ(CheckAllData(kFixtures + "/good", report), 5u);
    EXPECT_TRUE(report.Ok()) << report.FirstError();
    EXPECT_TRUE(report.Warnings().empty());

    Resources::SetRoot(kFixtures + "/good");
    Scene* s = SceneLoader::LoadScene("Workshop");
    ASSERT_NE(s, nullptr);
    auto roots = s->GetRootGameObjects();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->GetComponent<Everything>()->target.Get(),
              &roots[1]->GetTransform().Find("Blade")->GetGameObject());
    EXPECT_EQ(roots[2]->GetName(), "Spare");
    EXPECT_FLOAT_EQ(roots[2]->GetTransform().Find("Blade")->GetGameObject().GetComponent<Knob>()->value,
                    0.5f);
    GameObject* saw = Instantiate("Tools/Saw");
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(saw->GetComponent<Everything>()->preset->title, "Easy");
    Resources::SetRoot(std::string());
}

TEST_F(CheckData, ABrokenTreeNamesEveryFileAndPointerOnce)
{
    Resources::SetRoot("/some/previous/root");
    DataReport report;
    EXPECT_EQ(CheckAllData(kFixtures + "/broken", report), 6u);
    std::vector<std::string> errors;
    for (const DataError& e : report.Errors())
        errors.push_back(e.ToString());
    const std::vector<std::string> expected{
        "Broken/Truncated.json:2:1: expected a string key after ',', found the end of the text",
        "Presets/Bad.json:1:10: /type: expected a data asset type, found \"Nope\" (not registered)",
        "Tools/Ghost.json:1:26: /components/0/type: unknown component type \"Ghost\"",
        "Tools/Saw.json:4:37: /components/0/speed: expected a number, found a string",
        "Tools/Variant.json:1:10: /base: base template \"Tools/Saw\" failed to load",
        "Scenes/Level.json:4:18: /objects/1/template: base template \"Tools/Missing\" failed to load: "
        "template \"Tools/Missing\" not found",
    };
    EXPECT_EQ(errors, expected);
    ASSERT_EQ(report.Warnings().size(), 1u);
    EXPECT_EQ(report.Warnings()[0].ToString(), "Tools/Ghost.json:1:37: /colour: unknown key \"colour\" "
                                               "(name, tag, layer, active, transform, components, "
                                               "children, base)");
    // The previous root is back and nothing stays cached.
    EXPECT_EQ(Resources::Root(), "/some/previous/root");
    EXPECT_FALSE(Resources::IsLoaded("Tools/Saw"));
    Resources::SetRoot(std::string());
    EXPECT_EQ(CheckAllData(kFixtures + "/broken").size(), expected.size());
}
