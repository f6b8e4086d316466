// A bad prefs.json at open: logged with the file and the problem, moved
// aside, and the store falls back to the backup or starts empty.
#include "platform/prefs/PrefsStore.h"

#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Anvil;
using namespace Anvil::Test;

namespace
{
// Exactly two keys, one int and one string; the "restored 2 keys" check below counts them.
const std::string GoodBackup =
    "{\"version\": 1, \"ints\": {\"levelIndex\": 4}, \"floats\": {}, \"strings\": {\"from\": \"backup\"}}";

struct BadFile
{
    // Also becomes the test's name suffix, so it has to differ from entry to entry.
    const char* name;
    std::string text;
    const char* problem; // what the error names besides the file
};

const BadFile BadFiles[] = {
    {"syntax", "{\"version\": 1,\n \"ints\": {\"levelIndex\": 5,,}",
     "line 2, column 27: syntax error while parsing object key - unexpected ','"},
    {"truncated", "{\"version\": 1, \"ints\": {\"levelIn",
     "line 1, column 33: syntax error while parsing object key - invalid string: missing closing quote"},
    {"empty", "", "the file is empty"},
    {"binary", std::string("\x00\x01\x02\xff", 4), "line 1, column 1: "},
    {"wrong version", "{\"version\": 7, \"ints\": {}, \"floats\": {}, \"strings\": {}}",
     "/version: unsupported version 7"},
    {"wrong shape", "[1, 2, 3]", "/: expected an object, found an array"},
    {"wrongly typed", "{\"version\": 1, \"ints\": {\"stars\": \"many\"}, \"floats\": {}, \"strings\": {}}",
     "/ints/stars: expected a 32-bit integer, found a string"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadFile's namespace.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BadFile& aFile, std::ostream* aOut)
{
    *aOut << aFile.name;
}

// GoogleTest builds a new fixture for each parameter, so each bad file meets an empty folder and
// its copy can be expected under number 1.
class PrefsRecoveryTest : public ::testing::TestWithParam<BadFile>
{
  protected:
    TempDir dir;
    LogCapture log;
};
} // namespace

TEST_P(PrefsRecoveryTest, FallsBackToAGoodBackup)
{
    dir.Write("prefs.json", GetParam().text);
    dir.Write("prefs.json.bak", GoodBackup);
    auto store = PrefsStore::Open(dir.Path());

    // The "syntax" text carries levelIndex 5, so a 4 here shows the value came from the backup and
    // nothing was salvaged from the bad file.
    EXPECT_EQ(store->GetInt("levelIndex"), 4);
    EXPECT_EQ(store->GetString("from"), "backup");
    const std::string file = dir.File("prefs.json");
    EXPECT_EQ(log.Count(Severity::Error, file + " is corrupt: "), 1) << log.Dump();
    EXPECT_EQ(log.Count(Severity::Error, GetParam().problem), 1) << log.Dump();
    EXPECT_TRUE(log.Contains("moved aside to " + file + ".corrupt.1")) << log.Dump();
    EXPECT_TRUE(log.Contains("restored 2 keys from " + file + ".bak")) << log.Dump();
    EXPECT_EQ(dir.Read("prefs.json.corrupt.1"), GetParam().text) << "the bad file is kept for a look";

    // The next flush puts a good prefs.json back even with nothing changed,
    // and the backup stays as it was.
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_TRUE(store->Close());
    // value_or turns a missing or bad file into empty data, where ints["levelIndex"] is 0. The
    // check then fails normally instead of reading an empty optional.
    EXPECT_EQ(ReadGood(dir, "prefs.json").value_or(PrefsData{}).ints["levelIndex"], 4);
    // GoodBackup is a single line while the store writes indented text, so equal bytes mean the
    // backup was not even rewritten with the same values.
    EXPECT_EQ(dir.Read("prefs.json.bak"), GoodBackup);
}

TEST_P(PrefsRecoveryTest, StartsEmptyWithoutAGoodBackup)
{
    // The first pass has no backup at all, the second has one whose string "x" is a number. Each
    // pass gets its own folder and log, so the counts and the copy's number start over.
    for (bool badBackup : {false, true})
    {
        TempDir fresh;
        LogCapture capture;
        fresh.Write("prefs.json", GetParam().text);
        if (badBackup)
            fresh.Write("prefs.json.bak",
                        "{\"version\": 1, \"ints\": {}, \"floats\": {}, \"strings\": {\"x\": 0}}");
        auto store = PrefsStore::Open(fresh.Path());

        EXPECT_TRUE(store->Snapshot() == PrefsData{});
        const std::string file = fresh.File("prefs.json");
        EXPECT_EQ(capture.Count(Severity::Error, file + " is corrupt: "), 1) << capture.Dump();
        EXPECT_EQ(capture.Count(Severity::Error, GetParam().problem), 1) << capture.Dump();
        EXPECT_TRUE(capture.Contains("no good backup, starting with empty preferences")) << capture.Dump();
        // A backup that is simply absent must not be reported as corrupt, hence 0 in the first
        // pass.
        EXPECT_EQ(capture.Count(Severity::Error,
                                "Backup " + file + ".bak is corrupt: /strings/x: expected a string"),
                  badBackup ? 1 : 0)
            << capture.Dump();
        EXPECT_EQ(fresh.Read("prefs.json.corrupt.1"), GetParam().text);

        // The game goes on and its next save is a good file again.
        store->SetInt("levelIndex", 1);
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(ReadGood(fresh, "prefs.json").value_or(PrefsData{}).ints["levelIndex"], 1);
    }
}

INSTANTIATE_TEST_SUITE_P(BadFiles, PrefsRecoveryTest, ::testing::ValuesIn(BadFiles),
                         [](const auto& aInfo)
                         {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "wrong version" becomes "wrong_version".
                             std::string name = aInfo.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

TEST(PrefsRecovery, NoFileAtAllIsAQuietEmptyStart)
{
    TempDir dir;
    LogCapture log;
    auto store = PrefsStore::Open(dir.Path());
    EXPECT_TRUE(store->Snapshot() == PrefsData{});
    // Unlike a start that falls back to the backup, this one leaves nothing to write.
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
    // Destroying a store saves what is pending, so it has to be gone before the folder is checked.
    store.reset();
    EXPECT_FALSE(dir.Exists("prefs.json")) << "nothing to save, nothing written";
}

TEST(PrefsRecovery, OnlyTheBackupLeftIsRestored)
{
    // What a crash between moving a bad file aside and the next save leaves.
    TempDir dir;
    LogCapture log;
    dir.Write("prefs.json.bak", GoodBackup);
    auto store = PrefsStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("levelIndex"), 4);
    // A missing file is a warning, not an error, and it is only worth one because a backup exists;
    // with neither file the start is silent.
    EXPECT_EQ(log.Count(Severity::Warning, dir.File("prefs.json") + " is missing"), 1) << log.Dump();
    EXPECT_TRUE(store->Close());
    EXPECT_EQ(ReadGood(dir, "prefs.json").value_or(PrefsData{}).ints["levelIndex"], 4);
}

TEST(PrefsRecovery, AnUnreadableFileIsTreatedAsBad)
{
    TempDir dir;
    // The file itself is good, with the same contents as the backup. So levelIndex alone can't
    // tell which one was used; the logged error and the moved copy do.
    dir.Write("prefs.json", GoodBackup);
    dir.Write("prefs.json.bak", GoodBackup);
    auto fs = std::make_shared<FaultyFileSystem>();
    fs->failAt = 1; // CreateDirectories, then the read of prefs.json
    LogCapture log;
    auto store = PrefsStore::Open(dir.Path(), fs);
    // Pins the call that failAt hit. If Open ever orders its calls differently, the test stops
    // here instead of quietly failing some other operation.
    ASSERT_EQ(fs->calls.at(1).op, FsOp::ReadFile);
    EXPECT_EQ(log.Count(Severity::Error, dir.File("prefs.json") + " cannot be read: Input/output error"), 1)
        << log.Dump();
    EXPECT_EQ(store->GetInt("levelIndex"), 4);
    // failAt fails one call only, so the rename that follows the failed read goes through.
    EXPECT_TRUE(dir.Exists("prefs.json.corrupt.1"));
}

TEST(PrefsRecovery, ABadFileThatCannotBeMovedAsideNeverBecomesTheBackup)
{
    TempDir dir;
    dir.Write("prefs.json", "garbage");
    dir.Write("prefs.json.bak", GoodBackup);
    auto fs = std::make_shared<FaultyFileSystem>();
    fs->failAt = 3; // CreateDirectories, ReadFile, ListDirectory, then the rename aside
    LogCapture log;
    auto store = PrefsStore::Open(dir.Path(), fs);
    ASSERT_EQ(fs->calls.at(3).op, FsOp::Rename);
    EXPECT_TRUE(log.Contains("could not move it aside")) << log.Dump();
    EXPECT_EQ(store->GetInt("levelIndex"), 4);

    fs->Heal();
    // "garbage" is still in place as prefs.json at this point. A flush that kept the current file
    // as the backup would replace the last good copy with it.
    store->SetInt("levelIndex", 5);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(ReadGood(dir, "prefs.json").value_or(PrefsData{}).ints["levelIndex"], 5);
    EXPECT_EQ(dir.Read("prefs.json.bak"), GoodBackup);
}

TEST(PrefsRecovery, EveryDamagedFileIsKeptNumberedUpToTheCap)
{
    TempDir dir;
    dir.Write("prefs.json.corrupt", "from an older build"); // not ours to number or remove
    // Three more than the cap, so the three oldest copies have to go. With a cap of N, numbers 1
    // to 3 disappear and 4 to N + 3 stay; numbering goes on upwards and freed numbers are not
    // reused.
    const std::size_t starts = PrefsStore::MaxCorruptCopies + 3;
    for (std::size_t i = 1; i <= starts; ++i)
    {
        // A second damaged file used to replace the first one's copy.
        dir.Write("prefs.json", "damaged " + std::to_string(i));
        LogCapture log;
        auto store = PrefsStore::Open(dir.Path());
        EXPECT_TRUE(log.Contains("moved aside to " + dir.File("prefs.json.corrupt." + std::to_string(i))))
            << log.Dump();
        store->DeleteAll();
    }
    for (std::size_t i = 1; i <= starts; ++i)
    {
        const bool kept = i > starts - PrefsStore::MaxCorruptCopies;
        const auto text = dir.Read("prefs.json.corrupt." + std::to_string(i));
        EXPECT_EQ(text.has_value(), kept) << i;
        if (kept)
        {
            EXPECT_EQ(*text, "damaged " + std::to_string(i));
        }
    }
    EXPECT_EQ(dir.Read("prefs.json.corrupt"), "from an older build");
}

TEST(PrefsRecovery, ABadFileIsNotMovedOverACopyWhenTheFolderCannotBeListed)
{
    TempDir dir;
    dir.Write("prefs.json", "garbage");
    dir.Write("prefs.json.corrupt.1", "an earlier damaged file");
    dir.Write("prefs.json.bak", GoodBackup);
    auto fs = std::make_shared<FaultyFileSystem>();
    // Without a listing the store can't know which numbers are taken. Number 1 is in use here, so
    // starting from 1 blindly would overwrite the earlier copy. The values must still come from
    // the backup.
    fs->failAt = 2; // CreateDirectories, ReadFile, then the listing
    LogCapture log;
    auto store = PrefsStore::Open(dir.Path(), fs);
    ASSERT_EQ(fs->calls.at(2).op, FsOp::ListDirectory);
    EXPECT_TRUE(log.Contains("could not list")) << log.Dump();
    EXPECT_EQ(store->GetInt("levelIndex"), 4);
    EXPECT_EQ(dir.Read("prefs.json.corrupt.1"), "an earlier damaged file");
}
