/*
 * Checks designer data twice over: CheckAllData walks an assets root and collects errors in a
 * report, and the game's loaders then read the same files and must refuse what the report refused.
 * Fixture trees cover a good and a broken project, while a table of damaged files is written to a
 * scratch root, one per test. For those, the text in the report must also appear in the log. The
 * assets root and the cache behind Resources are static, so the tests that set a root without
 * DataFixture have to clear it themselves.
 */
#include "DataTestSupport.h"

#include "core/LoomTypes.h"
#include "core/pools/LoomPoolPreset.h"
#include "platform/data/CheckData.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UI.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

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

    // CheckAllData takes its root as an argument, but the loaders below read from the one set
    // here.
    Resources::SetRoot(kFixtures + "/good");
    Scene* s = SceneLoader::LoadScene("Workshop");
    ASSERT_NE(s, nullptr);
    auto roots = s->GetRootGameObjects();
    ASSERT_EQ(roots.size(), 3u);
    // The reference in the first root object leads to a child of the second, so it can be resolved
    // only once both objects exist.
    EXPECT_EQ(roots[0]->GetComponent<Everything>()->target.Get(),
              &roots[1]->GetTransform().Find("Blade")->GetGameObject());
    EXPECT_EQ(roots[2]->GetName(), "Spare");
    EXPECT_FLOAT_EQ(roots[2]->GetTransform().Find("Blade")->GetGameObject().GetComponent<Knob>()->value,
                    0.5f);
    GameObject* saw = Instantiate("Tools/Saw");
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(saw->GetComponent<Everything>()->preset->title, "Easy");
    // This fixture adds no TearDown that resets the root, so a root left here could leak into the
    // next test.
    Resources::SetRoot(std::string());
}

TEST_F(CheckData, ABrokenTreeNamesEveryFileAndPointerOnce)
{
    // The folder need not exist: it is a marker that shows whether CheckAllData puts back the root
    // it found.
    Resources::SetRoot("/some/previous/root");
    DataReport report;
    EXPECT_EQ(CheckAllData(kFixtures + "/broken", report), 6u);
    std::vector<std::string> errors;
    for (const DataError& e : report.Errors())
        errors.push_back(e.ToString());
    // Comparing whole vectors pins the order as well as the texts: the templates and presets come
    // before the scene. Variant depends on the broken Saw, yet it reports just that its base
    // failed and does not repeat the error inside Saw.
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
    // This overload returns the errors themselves, not the count that the two-argument one gives.
    EXPECT_EQ(CheckAllData(kFixtures + "/broken").size(), expected.size());
}

namespace
{
// Picks the loader that the game half of the damaged-file test calls.
enum class LoadAs
{
    Template,
    PoolPreset,
    Scene,
};

// One damaged designer file: what check-data reports, which the game must log when it loads the file.
struct DamagedCase
{
    const char* name;
    const char* path; // resource path, or the scene name for scenes
    LoadAs kind;
    std::string text;     // the file (one line), unless aMake writes something else
    const char* at;       // where in the line the error points; null: the whole file
    const char* location; // the error after "<file>:<line>:<column>: "
    // Runs after the text is written, and adds what plain text cannot express, such as links,
    // pipes, huge files or the bases a template needs. Null when the text alone is enough.
    void (*make)(const std::string& aRoot, const std::string& aFile) = nullptr;
};
// Googletest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const DamagedCase& aCase, std::ostream* aOut)
{
    *aOut << aCase.name;
}

std::string Texture(const char* aFile)
{
    // The name goes in without JSON escaping, so it must not hold quotes or backslashes.
    return std::string(R"({"components": [{"type": "UITexture", "file": ")") + aFile + "\"}]}";
}

std::string Mesh(const std::string& aFields)
{
    return R"({"components": [{"type": "MeshFilter", "mesh": {)" + aFields + "}}]}";
}

std::string Outline(int aPoints)
{
    // Builds a zigzag of distinct points: three points give [0, 0], [1, 1], [2, 0]. The first is
    // fixed, so the list is never empty.
    std::string points = "[0, 0]";
    for (int i = 1; i < aPoints; ++i)
        points += ", [" + std::to_string(i) + ", " + std::to_string(i % 2) + "]";
    return Mesh(R"("primitive": "extrusion", "outline": [)" + points + "]");
}

// A template whose 20 children each bring a base of 1025 objects.
std::string ManyObjects()
{
    std::string children;
    // The root plus 15 children make 1 + 15 * 1025 = 15376 objects, which fits within 16384. The
    // sixteenth child would bring that to 16401, so the error belongs to index 15 and the last
    // four are never the cause.
    for (int i = 0; i < 20; ++i)
        children +=
            std::string(i ? ", " : "") + R"({"name": "C)" + std::to_string(i) + R"(", "base": "Bad/Wide"})";
    return R"({"children": [)" + children + "]}";
}

std::string Nested(int aLevels, const std::string& aInnermost)
{
    // Wraps from the inside out, so the highest number ends up outermost: two levels around {}
    // give L1 holding L0 holding {}. The innermost object therefore sits aLevels below the root.
    std::string s = aInnermost;
    for (int i = 0; i < aLevels; ++i)
        s = R"({"name": "L)" + std::to_string(i) + R"(", "children": [)" + s + "]}";
    return s;
}

void WriteText(const std::string& aFile, const std::string& aText)
{
    std::filesystem::create_directories(std::filesystem::path(aFile).parent_path());
    std::ofstream(aFile, std::ios::binary | std::ios::trunc) << aText;
}

// A damaged file must produce exactly one error, so any helper files a case writes have to be
// valid by themselves. The name of 3 << 20 letters stays below the limit of 4194304 bytes per
// file, so it gets as far as the check on the field, where the message has to shorten it.
const DamagedCase kDamaged[] = {
    {"HugeSphere", "Bad/Sphere", LoadAs::Template, Mesh(R"("primitive": "sphere", "segments": 2000000000)"),
     "2000000000", "/components/0/mesh/segments: expected an integer from 3 to 256, found 2000000000"},
    {"UnknownPrimitive", "Bad/Blob", LoadAs::Template, Mesh(R"("primitive": "blob")"), "\"blob\"",
     "/components/0/mesh/primitive: expected one of box, cube, cylinder, sphere, plane, quad, capsule, "
     "extrusion, extrude, lathe, found \"blob\""},
    {"HugePrimitiveName", "Bad/Long", LoadAs::Template,
     Mesh(R"("primitive": ")" + std::string(3 << 20, 'z') + "\""), "\"zzz",
     "/components/0/mesh/primitive: expected one of box, cube, cylinder, sphere, plane, quad, capsule, "
     "extrusion, extrude, lathe, found \"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz...\" (3145728 "
     "bytes)"},
    {"LongOutline", "Bad/Outline", LoadAs::Template, Outline(1000), "[[0, 0]",
     "/components/0/mesh/outline: expected at most 256 elements, found 1000"},
    {"HugePool", "Bad/Pool", LoadAs::PoolPreset,
     R"({"type": "LoomPoolPreset", "items": [{"initialSize": 2000000000}]})", "2000000000",
     "/items/0/initialSize: expected an integer from 0 to 4096, found 2000000000"},
    {"TextureFromDevZero", "Bad/Zero", LoadAs::Template, Texture("/dev/zero"), "\"/dev/zero\"",
     "/components/0/file: expected a file path inside the assets root, found \"/dev/zero\" (absolute paths "
     "are not allowed; paths start inside the assets root)"},
    {"TextureFromPasswd", "Bad/Passwd", LoadAs::Template, Texture("../../../../etc/passwd"), "\"../",
     "/components/0/file: expected a file path inside the assets root, found \"../../../../etc/passwd\" "
     "(\"..\" would leave the assets root)"},
    {"TextureLinkedOutOfTheRoot", "Bad/Link", LoadAs::Template, Texture("Textures/zero.png"), "\"Textures",
     "/components/0/file: file \"Textures/zero.png\" leads outside the assets root",
     [](const std::string& aRoot, const std::string&)
     {
         std::filesystem::create_directories(aRoot + "/Textures");
         std::filesystem::create_symlink("/dev/zero", aRoot + "/Textures/zero.png");
     }},
    {"FileTooLarge", "Bad/Huge", LoadAs::Template, "", nullptr,
     "the file is 52428800 bytes; at most 4194304 are allowed",
     [](const std::string&, const std::string& aFile)
     {
         WriteText(aFile, "");
         // Grows the empty file to 50 * 1048576 = 52428800 bytes without building a text of that
         // size in memory.
         std::filesystem::resize_file(aFile, 50u << 20);
     }},
    {"FileIsALinkToADevice", "Bad/Dev", LoadAs::Template, "", nullptr,
     "the file leads outside the assets root",
     [](const std::string&, const std::string& aFile)
     {
         std::filesystem::create_directories(std::filesystem::path(aFile).parent_path());
         std::filesystem::create_symlink("/dev/zero", aFile);
     }},
    {"FileIsAPipe", "Bad/Pipe", LoadAs::Template, "", nullptr, "the file is not a regular file",
     [](const std::string&, const std::string& aFile)
     {
         std::filesystem::create_directories(std::filesystem::path(aFile).parent_path());
         // A failed ASSERT leaves only this lambda, and the test body goes on.
         ASSERT_EQ(::mkfifo(aFile.c_str(), 0600), 0);
     }},
    {"TooManyChildren", "Bad/Crowd", LoadAs::Template,
     []
     {
         // Makes 1025 children with indexes 0 to 1024, so the last one is the first past the
         // limit. The lambda is called on the spot, and its result becomes the case's text.
         std::string children = "{}";
         for (int i = 1; i < 1025; ++i)
             children += ", {}";
         return R"({"children": [)" + children + "]}";
     }(),
     nullptr, "", // filled in by the test: the 1025th child
     nullptr},
    {"TooManyObjects", "Bad/Many", LoadAs::Template, ManyObjects(), R"("Bad/Wide"}, {"name": "C16)",
     "/children/15/base: expected at most 16384 objects and 262144 values in one file (its bases included)",
     [](const std::string& aRoot, const std::string&)
     {
         // With 1024 children this base is exactly at the limit for one object and so loads
         // without error. Counting its root it holds 1025 objects.
         std::string children = "{}";
         for (int i = 1; i < 1024; ++i)
             children += ", {}";
         WriteText(aRoot + "/Resources/Bad/Wide.json", R"({"children": [)" + children + "]}");
     }},
    {"TooDeep", "Bad/Deep2", LoadAs::Template, Nested(30, R"({"base": "Bad/Deep1"})"), "\"Bad/Deep1\"",
     "/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/"
     "children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/"
     "children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/"
     "children/0/children/0/children/0/base: expected at most 64 levels of children (bases included); this "
     "base adds 60 at level 30",
     [](const std::string& aRoot, const std::string&)
     {
         // Deep0 has 30 levels and Deep1 adds 30 above it, which makes 60 and stays within 64.
         // Placed at level 30 of Deep2 they would reach 90, so the error falls on Deep2 alone.
         WriteText(aRoot + "/Resources/Bad/Deep0.json", Nested(30, "{}"));
         WriteText(aRoot + "/Resources/Bad/Deep1.json", Nested(30, R"({"base": "Bad/Deep0"})"));
     }},
    {"SceneWithABadMesh", "Bad", LoadAs::Scene,
     R"({"objects": [{"name": "Ok"}, {"components": [{"type": "MeshFilter", "mesh": {"rings": 1}}]}]})", "1}",
     "/objects/1/components/0/mesh/rings: expected an integer from 2 to 128, found 1"},
};

// DataFixture already brings in ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class DamagedData : public DataFixture, public ::testing::WithParamInterface<DamagedCase>
{
  protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // The damaged files name the real mesh, texture and pool types. Unless these are
        // registered, every case would stop at an unknown type and never reach the field it
        // damages.
        RegisterRenderTypes();
        RegisterUITypes();
        Loom::RegisterLoomTypes();
    }
};
} // namespace

TEST_P(DamagedData, CheckDataAndTheGameReportTheSameError)
{
    const DamagedCase& c = GetParam();
    const bool scene = c.kind == LoadAs::Scene;
    // Errors name a scene with its folder but leave "Resources/" off other files: Bad/Sphere.json
    // lies in Resources/Bad, whereas the scene Bad is shown as Scenes/Bad.json.
    const std::string display =
        scene ? "Scenes/" + std::string(c.path) + ".json" : std::string(c.path) + ".json";
    const std::string file = root + "/" + (scene ? display : "Resources/" + display);
    // Empty text means that make creates the file itself. Writing an empty file first would make
    // its create_symlink or mkfifo fail because the name is taken.
    if (!c.text.empty()) WriteText(file, c.text);
    if (c.make) c.make(root, file);
    std::string expected = display + ": " + c.location;
    // The texts are one line long, so the column is the offset of the marked piece plus one. In
    // HugePool the number is found at offset 53, which gives 1:54.
    if (c.at) expected = display + ":1:" + std::to_string(c.text.find(c.at) + 1) + ": " + c.location;
    // A search from the front would hit the first {} of 1025 identical children, so the last one
    // is looked up from the back.
    if (std::string(c.name) == "TooManyChildren")
        expected = display + ":1:" + std::to_string(c.text.rfind("{}") + 1) +
                   ": /children/1024: expected at most 1024 children of one object (its base's included)";

    DataReport report;
    CheckAllData(root, report);
    std::vector<std::string> errors;
    for (const DataError& e : report.Errors())
        errors.push_back(e.ToString());
    // Comparing the whole list also rules out follow-up errors and errors in the helper files.
    EXPECT_EQ(errors, std::vector<std::string>{expected});

    Resources::SetRoot(root);
    LogCapture log;
    switch (c.kind)
    {
    case LoadAs::Template:
        EXPECT_EQ(Instantiate(c.path), nullptr);
        break;
    case LoadAs::PoolPreset:
        EXPECT_EQ(Resources::LoadAsset<Loom::LoomPoolPreset>(c.path), nullptr);
        break;
    case LoadAs::Scene:
        EXPECT_EQ(SceneLoader::LoadScene(c.path), nullptr);
        break;
    }
    // A dump can be very long, so the failure message is cut to 2000 characters.
    EXPECT_TRUE(log.Contains("Data ► " + expected)) << log.Dump().substr(0, 2000);
    // Keeps bad input from flooding the log: the name of three million letters must not be echoed
    // in full.
    for (const LogLine& line : log.Lines())
        EXPECT_LT(line.text.size(), 1000u) << line.text.substr(0, 200);
}

// These names already consist of letters alone, so they need no clean-up before Googletest takes
// them.
INSTANTIATE_TEST_SUITE_P(Table, DamagedData, ::testing::ValuesIn(kDamaged),
                         [](const ::testing::TestParamInfo<DamagedCase>& aInfo) { return aInfo.param.name; });

TEST_F(CheckData, ABaseChainTenThousandDeepIsRefusedWithoutExhaustingTheStack)
{
    // CheckData has no scratch root of its own, so this test makes one and removes it at the end.
    std::string pattern = (std::filesystem::temp_directory_path() / "wb-chain-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string root = pattern;
    constexpr int links = 10000;
    // File i names file i + 1 as its base, and 9999 is an empty template that ends the chain.
    for (int i = 0; i < links; ++i)
        WriteText(root + "/Resources/Chain/" + std::to_string(i) + ".json",
                  i + 1 < links ? R"({"base": "Chain/)" + std::to_string(i + 1) + "\"}" : "{}");

    DataReport report;
    EXPECT_EQ(CheckAllData(root, report), static_cast<std::size_t>(links));
    EXPECT_FALSE(report.Ok());
    // Chain/0 to Chain/31 are the 32 templates allowed, so the error sits in Chain/31 at the base
    // that would be the 33rd. The message shows the first three and the last four names; the 26 it
    // skips are 3 to 28.
    const std::string deepest =
        "Chain/31.json:1:10: /base: expected base templates at most 32 deep, found Chain/0 "
        "-> Chain/1 -> Chain/2 -> ... (26 more) -> Chain/29 -> Chain/30 -> Chain/31 -> "
        "Chain/32";
    bool found = false;
    for (const DataError& e : report.Errors())
        found |= e.ToString() == deepest;
    EXPECT_TRUE(found) << report.FirstError();

    // The game refuses the head of the chain, and loads a tail short enough.
    Resources::SetRoot(root);
    {
        LogCapture log;
        EXPECT_EQ(Resources::Load("Chain/0"), nullptr);
        EXPECT_TRUE(log.Contains("Data ► " + deepest)) << log.Dump().substr(0, 2000);
        // On the way back up, the head reports just its direct base, not the whole chain again.
        EXPECT_TRUE(
            log.Contains("Data ► Chain/0.json:1:10: /base: base template \"Chain/1\" failed to load"));
    }
    // Starts at 9980 and runs to 9999, a chain of 20 templates, within the limit of 32.
    EXPECT_NE(Resources::Load("Chain/" + std::to_string(links - 20)), nullptr);
    // The cache is emptied while the root still stands, so no template from the scratch folder
    // outlives this test.
    Resources::UnloadAll();
    Resources::SetRoot(std::string());
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}
