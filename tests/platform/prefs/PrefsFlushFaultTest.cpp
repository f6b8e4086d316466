// Every step of a save is made to fail, and separately the process is made
// to "die" before every step: in each case a good prefs.json or
// prefs.json.bak must be on disk, and a failure must never read as success.
#include "platform/prefs/PrefsStore.h"

#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Anvil;
using namespace Anvil::Test;

namespace
{
// Saves 0, 1 and 2 of a store: save n holds "save" = n and a string that
// changes with it, so a file mixing two saves would show.
void Apply(PrefsStore& aStore, int aSave)
{
    aStore.SetInt("save", aSave);
    aStore.SetString("tag", "save-" + std::to_string(aSave));
    aStore.SetFloat("ratio", 0.5f + static_cast<float>(aSave));
}

// Which save aData is, or -1 when it is none of them.
int WhichSave(const std::optional<PrefsData>& aData)
{
    if (!aData || !aData->ints.count("save")) return -1;
    int n = aData->ints.at("save");
    bool consistent =
        aData->strings.count("tag") && aData->strings.at("tag") == "save-" + std::to_string(n) &&
        aData->floats.count("ratio") && aData->floats.at("ratio") == 0.5f + static_cast<float>(n);
    return consistent ? n : -1;
}

struct History
{
    const char* name;
    int earlierSaves; // saves already on disk before the one under test
};

void PrintTo(const History& aHistory, std::ostream* aOut)
{
    *aOut << aHistory.name;
}

class PrefsFlushFaultTest : public ::testing::TestWithParam<History>
{
  protected:
    // Makes the earlier saves, then applies the save under test (not yet
    // flushed) and returns the calls a clean flush of it makes.
    std::unique_ptr<PrefsStore> Prepare(TempDir& aDir, std::shared_ptr<FaultyFileSystem> aFs)
    {
        auto store = PrefsStore::Open(aDir.Path(), aFs);
        for (int i = 0; i < GetParam().earlierSaves; ++i)
        {
            Apply(*store, i);
            EXPECT_TRUE(store->Flush());
        }
        Apply(*store, NewSave());
        aFs->ClearCalls();
        return store;
    }
    int NewSave() const { return GetParam().earlierSaves; }

    std::vector<FsCall> CleanFlushCalls()
    {
        TempDir dir;
        auto fs = std::make_shared<FaultyFileSystem>();
        auto store = Prepare(dir, fs);
        EXPECT_TRUE(store->Flush());
        return fs->calls;
    }

    std::string Describe(const std::vector<FsCall>& aCalls, std::size_t aStep) const
    {
        return std::string(GetParam().name) + ", step " + std::to_string(aStep) + " " +
               FsOpName(aCalls[aStep].op) + " " + aCalls[aStep].target;
    }

    // What is on disk is one of the saves and nothing else: prefs.json holds
    // the old or the new save, or (on a first save) a missing prefs.json
    // means nothing was saved before; the backup, when there, is an older save.
    void ExpectGoodFiles(const TempDir& aDir, const std::string& aWhere)
    {
        const int newSave = NewSave();
        const int oldSave = newSave - 1;
        if (newSave == 0 && !aDir.Exists("prefs.json"))
            SUCCEED();
        else
        {
            int main = WhichSave(ReadGood(aDir, "prefs.json"));
            EXPECT_TRUE(main >= 0 && (main == oldSave || main == newSave))
                << aWhere << ": prefs.json holds " << main;
        }
        if (aDir.Exists("prefs.json.bak"))
        {
            int backup = WhichSave(ReadGood(aDir, "prefs.json.bak"));
            EXPECT_TRUE(backup >= 0 && backup <= oldSave) << aWhere << ": prefs.json.bak holds " << backup;
        }
    }

    // Starting again finds the old or the new save, quietly.
    void ExpectCleanStart(const TempDir& aDir, const std::string& aWhere)
    {
        LogCapture restart;
        auto store = PrefsStore::Open(aDir.Path());
        // -1 (nothing saved) is right only when this was the first save.
        int found = WhichSave(store->Snapshot());
        EXPECT_TRUE(found == NewSave() - 1 || found == NewSave()) << aWhere << ": restart found " << found;
        EXPECT_EQ(restart.Count(Severity::Warning), 0) << aWhere << "\n" << restart.Dump();
    }
};
} // namespace

TEST_P(PrefsFlushFaultTest, AFailureAtAnyStepIsReportedAndLeavesAGoodFile)
{
    const std::vector<FsCall> steps = CleanFlushCalls();
    ASSERT_GE(steps.size(), 6u);
    for (std::size_t step = 0; step < steps.size(); ++step)
    {
        const std::string where = Describe(steps, step);
        TempDir dir;
        auto fs = std::make_shared<FaultyFileSystem>();
        auto store = Prepare(dir, fs);
        fs->failAt = static_cast<int>(step);

        LogCapture log;
        EXPECT_FALSE(store->Flush()) << where;
        EXPECT_TRUE(store->HasUnsavedChanges()) << where;
        EXPECT_EQ(log.Count(Severity::Error, "Prefs ► Cannot save " + dir.File("prefs.json")), 1)
            << where << "\n"
            << log.Dump();
        EXPECT_EQ(log.Count(Severity::Error, "Input/output error"), 1) << where << "\n" << log.Dump();
        ExpectGoodFiles(dir, where);
        EXPECT_FALSE(dir.Exists("prefs.json.tmp")) << where << ": the temporary file is left behind";

        // Once the disk behaves again the same store saves, and keeps the
        // previous save as the backup.
        fs->Heal();
        EXPECT_TRUE(store->Flush()) << where;
        EXPECT_EQ(WhichSave(ReadGood(dir, "prefs.json")), NewSave()) << where;
        if (NewSave() > 0)
        {
            EXPECT_EQ(WhichSave(ReadGood(dir, "prefs.json.bak")), NewSave() - 1) << where;
        }
        store.reset();
        ExpectCleanStart(dir, where);
    }
}

TEST_P(PrefsFlushFaultTest, DyingBeforeAnyStepLeavesAGoodFile)
{
    const std::vector<FsCall> steps = CleanFlushCalls();
    for (std::size_t step = 0; step <= steps.size(); ++step)
    {
        const std::string where = Describe(steps, std::min(step, steps.size() - 1)) +
                                  (step == steps.size() ? " (after the last step)" : "");
        TempDir dir;
        auto fs = std::make_shared<FaultyFileSystem>();
        auto store = Prepare(dir, fs);
        fs->crashAt = static_cast<int>(step);
        {
            LogCapture quiet;
            (void)store->Flush();
            store.reset(); // the destructor's flush dies as well
        }
        ExpectGoodFiles(dir, where);
        ExpectCleanStart(dir, where);
    }
}

INSTANTIATE_TEST_SUITE_P(Histories, PrefsFlushFaultTest,
                         ::testing::Values(History{"first save", 0}, History{"second save", 1},
                                           History{"third save", 2}),
                         [](const auto& aInfo)
                         {
                             std::string name = aInfo.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

TEST(PrefsFlush, TheSaveStepsComeInTheSafeOrder)
{
    TempDir dir;
    auto fs = std::make_shared<FaultyFileSystem>();
    auto store = PrefsStore::Open(dir.Path(), fs);
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Flush());
    store->SetInt("a", 2);
    fs->ClearCalls();
    ASSERT_TRUE(store->Flush());

    std::vector<std::string> got;
    for (const auto& c : fs->calls)
        got.push_back(std::string(FsOpName(c.op)) + " " + c.target);
    const std::vector<std::string> expected = {
        "OpenForWrite prefs.json.tmp",
        "Write ",
        "Sync ",
        "Close ",
        "Remove prefs.json.bak.new",
        "LinkOrCopy prefs.json.bak.new",
        "Rename prefs.json.bak",
        "Rename prefs.json",
        "SyncDir ",
    };
    EXPECT_EQ(got, expected);
}
