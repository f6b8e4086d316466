// A child process saves in a tight loop and is killed with SIGKILL wherever
// it happens to be; the store must then open cleanly with one of the saves.
#include "platform/prefs/PrefsStore.h"

#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Anvil;
using namespace Anvil::Test;

namespace
{
void ApplyKillSave(PrefsStore& aStore, int aSave)
{
    aStore.SetInt("save", aSave);
    aStore.SetString("tag", "save-" + std::to_string(aSave) + " ✓");
    aStore.SetFloat("ratio", static_cast<float>(aSave) / 7.0f);
}

bool Consistent(const PrefsStore& aStore)
{
    int n = aStore.GetInt("save", -1);
    return aStore.GetString("tag") == "save-" + std::to_string(n) + " ✓" &&
           aStore.GetFloat("ratio", -1.f) == static_cast<float>(n) / 7.0f;
}

[[noreturn]] void SaveForever(const std::string& aDir, int aFirst, int aAckFd)
{
    auto store = PrefsStore::Open(aDir);
    for (int save = aFirst; save < aFirst + 1000000; ++save)
    {
        ApplyKillSave(*store, save);
        if (store->Flush() && ::write(aAckFd, &save, sizeof save) != sizeof save) break;
    }
    ::_exit(0);
}
} // namespace

TEST(PrefsKill, AKilledWriterLeavesAStoreThatOpensCleanly)
{
    TempDir dir;
    int lastAcked = -1;
    // Each round kills after a different number of saves, and the next round
    // goes on from what the previous one left.
    for (int acksWanted : {1, 2, 5, 9, 17, 33})
    {
        int first = 0;
        {
            LogCapture log;
            auto store = PrefsStore::Open(dir.Path());
            EXPECT_TRUE(log.Lines().empty()) << "round " << acksWanted << "\n" << log.Dump();
            if (store->HasKey("save"))
            {
                EXPECT_TRUE(Consistent(*store)) << "round " << acksWanted;
                EXPECT_GE(store->GetInt("save"), lastAcked) << "an acknowledged save was lost";
                first = store->GetInt("save") + 1;
            }
            else
                EXPECT_EQ(lastAcked, -1);
        }

        int ack[2];
        ASSERT_EQ(::pipe(ack), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(ack[0]);
            SaveForever(dir.Path(), first, ack[1]);
        }
        ::close(ack[1]);
        for (int got = 0; got < acksWanted;)
        {
            int save = 0;
            ssize_t n = ::read(ack[0], &save, sizeof save);
            if (n != static_cast<ssize_t>(sizeof save)) break;
            lastAcked = save;
            ++got;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(ack[0]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself";
        ASSERT_GE(lastAcked, first) << "the child never saved";
    }

    LogCapture log;
    auto store = PrefsStore::Open(dir.Path());
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
    EXPECT_TRUE(Consistent(*store));
    EXPECT_GE(store->GetInt("save"), lastAcked);
    auto backup = ReadGood(dir, "prefs.json.bak");
    ASSERT_TRUE(backup) << "the backup is a good file too";
    // Equal when the child died between keeping the backup and the rename.
    EXPECT_LE(backup->ints.at("save"), store->GetInt("save"));
}
