/*
 * Checks that a save record of integers goes to the prefs store and comes back, with defaults
 * where a key is absent or holds another kind. Load() builds a new record, while Load(box)
 * refreshes an existing one in place. Each test works on its own temporary store.
 */
#include "shell/save/SaveBox.h"

#include "platform/prefs/Prefs.h"
#include "tests/shell/TempPrefs.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Kiln;
using Anvil::Prefs;

namespace
{
class SaveBoxTest : public ::testing::Test
{
  protected:
    Kiln::Test::TempPrefs prefs;
};

TEST_F(SaveBoxTest, AFreshInstallReadsTheDefaults)
{
    const SaveBox box = SaveBoxLoader::Load();
    EXPECT_EQ(box.levelIndex, 0);
    EXPECT_EQ(box.displayLevelIndex, 1);
    EXPECT_EQ(box.orderIndex, -1);
    EXPECT_EQ(box.cashBalance, 0);
    EXPECT_EQ(box.workObjectIndex, 0);
    // The comparison of whole records also covers the fields not named above.
    EXPECT_EQ(box, SaveBox{});
}

TEST_F(SaveBoxTest, AWrittenRecordReadsBackWithTheStoredKeysAndSurvivesAReopen)
{
    SaveBox box;
    // The fields get 10 to 20 in the order listed. As no two are equal, keys swapped between
    // fields would show up.
    int v = 10;
    for (int* field : {&box.levelIndex, &box.displayLevelIndex, &box.stepStars, &box.activityStars,
                       &box.stars, &box.totalStars, &box.finishStars, &box.cashBalance, &box.orderIndex,
                       &box.workObjectIndex, &box.activityIndex})
        *field = v++;
    ASSERT_TRUE(SaveBoxLoader::Write(box));

    // Flushed: a new store over the same file reads the same eleven values.
    prefs.Reopen();
    EXPECT_EQ(SaveBoxLoader::Load(), box);
    // This key is spelt with a small "o", unlike the field, whose value is 19 as the tenth in the
    // list. Changing the spelling would cut existing saves off from their stored value.
    EXPECT_EQ(Prefs::GetInt("workobjectIndex"), 19);
    EXPECT_FALSE(Prefs::HasKey("workObjectIndex"));
    for (const char* key : {"levelIndex", "displayLevelIndex", "stepStars", "activityStars", "stars",
                            "totalStars", "finishStars", "cashBalance", "orderIndex", "activityIndex"})
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
}

TEST_F(SaveBoxTest, RefreshingKeepsFieldsWhoseKeysAreAbsent)
{
    Prefs::SetInt("cashBalance", 300);
    SaveBox box;
    // 4 is not the default, so its survival shows that the record is not reset before the keys are
    // read.
    box.levelIndex = 4;
    SaveBoxLoader::Load(box);
    EXPECT_EQ(box.cashBalance, 300);
    EXPECT_EQ(box.levelIndex, 4);
}

// A hand-edited file with text where the record has integers: those keys read as their
// defaults with a warning each; the other keys load, and the file itself is kept.
TEST_F(SaveBoxTest, HandEditedStringsWhereIntegersBelongLoadTheDefaultsWithAWarning)
{
    // The string "3" is not converted and the float 2.5 is not rounded: only stored integers
    // count. So levelIndex and stars end at 0 and orderIndex at -1.
    prefs.WriteFile(R"({"version": 1, "ints": {"cashBalance": 750, "displayLevelIndex": 3},
                  "floats": {"orderIndex": 2.5},
                  "strings": {"levelIndex": "3", "stars": "many"}})");
    Anvil::Test::LogCapture log;
    const SaveBox box = SaveBoxLoader::Load();
    EXPECT_EQ(box.cashBalance, 750);
    EXPECT_EQ(box.displayLevelIndex, 3);
    EXPECT_EQ(box.levelIndex, 0);
    EXPECT_EQ(box.stars, 0);
    EXPECT_EQ(box.orderIndex, -1);
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "\"levelIndex\" holds a string where an integer belongs"),
              1)
        << log.Dump();
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "\"orderIndex\" holds a float"), 1) << log.Dump();
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "\"stars\""), 1);
    EXPECT_TRUE(std::filesystem::exists(prefs.dir / "prefs.json"));
    // A value of the wrong kind must not get the whole file set aside as corrupt.
    EXPECT_FALSE(std::filesystem::exists(prefs.dir / "prefs.json.corrupt"));

    // The next save puts integers back under those keys.
    ASSERT_TRUE(SaveBoxLoader::Write(box));
    // Opened after the first load, so that load's warnings are not counted.
    Anvil::Test::LogCapture quiet;
    EXPECT_EQ(SaveBoxLoader::Load(), box);
    EXPECT_EQ(quiet.Count(Anvil::Severity::Warning), 0) << quiet.Dump();
}
} // namespace
