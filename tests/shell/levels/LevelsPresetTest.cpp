/*
 * Writes level lists to disk, loads each as a preset asset and compares the errors its check
 * reports with the expected ones, in order. The check must return true exactly when no error is
 * expected.
 */
#include "shell/levels/LevelsPreset.h"

#include "platform/data/DataError.h"
#include "platform/data/Resources.h"
#include "tests/shell/ShellFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;

namespace
{
class LevelsPresetTest : public Test::ShellFixture
{
};

TEST_F(LevelsPresetTest, CheckReportsWhatTheLoaderCannotSeeByPointer)
{
    WriteLevel("LevelA");
    // The good list names LevelA twice, so repeats are allowed. The last case expects errors for
    // entries 0 and 2, which shows that checking goes on after the first error.
    const struct
    {
        const char* name;
        std::vector<std::string> scenes;
        std::vector<std::string> errors; // "pointer: message" fragments, in order
    } cases[] = {
        {"a good list", {"LevelA", "LevelA"}, {}},
        {"an empty list", {}, {"/levels: the level list is empty"}},
        {"a level naming no scene", {"LevelA", ""}, {"/levels/1/sceneName: the level names no scene"}},
        {"a missing scene",
         {"Gone", "LevelA", "Lost"},
         {"/levels/0/sceneName: there is no scene \"Gone\"",
          "/levels/2/sceneName: there is no scene \"Lost\""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WritePreset(c.scenes);
        // Without this the load could return the preset cached by the case before.
        Anvil::Resources::UnloadAll();
        auto preset = Anvil::Resources::LoadAsset<LevelsPreset>("Levels/LevelsPreset");
        ASSERT_TRUE(preset);
        Anvil::DataReport report;
        EXPECT_EQ(preset->Check("Levels/LevelsPreset.json", report), c.errors.empty());
        // Stops here on a mismatch, because the loop below indexes the reported errors by the
        // expected count.
        ASSERT_EQ(report.ErrorCount(), c.errors.size());
        for (std::size_t i = 0; i < c.errors.size(); ++i)
        {
            const std::string text = report.Errors()[i].ToString();
            EXPECT_NE(text.find("Levels/LevelsPreset.json"), std::string::npos) << text;
            EXPECT_NE(text.find(c.errors[i]), std::string::npos) << text;
        }
    }
}
} // namespace
