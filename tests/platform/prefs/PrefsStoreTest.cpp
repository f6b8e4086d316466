/*
 * Runs the preference store on real files in a temporary folder and checks what it saves, reads
 * back, refuses and logs. A test usually changes a store, then flushes, closes or destroys it, and
 * reopens the folder or parses the file to see what reached the disk. Where file calls must be
 * watched or made to fail, the store is given a FaultyFileSystem. The facade tests share one
 * process-wide open store through Prefs, so each of them has to close it before it ends.
 */
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/Prefs.h"

#include "tests/platform/prefs/PrefsTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace Anvil;
using namespace Anvil::Test;

namespace
{
// Compares floats by representation, because == calls -0.0f and 0.0f equal and would miss a lost
// sign. memcpy is the well-defined way to read the bits.
std::uint32_t Bits(float aValue)
{
    std::uint32_t b;
    std::memcpy(&b, &aValue, sizeof b);
    return b;
}

// Open can be called again and again on the same folder, which is how the tests play a restart.
// The log is captured from before the first store exists, so messages from opening count too.
class PrefsStoreTest : public ::testing::Test
{
  protected:
    std::unique_ptr<PrefsStore> Open() { return PrefsStore::Open(dir.Path()); }

    TempDir dir;
    LogCapture log;
};
} // namespace

TEST_F(PrefsStoreTest, ValuesSurviveCloseAndReopenExactly)
{
    const std::pair<const char*, std::int32_t> ints[] = {
        {"levelIndex", 4}, {"orderIndex", -1}, {"max", INT32_MAX}, {"min", INT32_MIN}, {"zero", 0}};
    // Values that break when written with too few digits or read at the wrong precision: the
    // smallest denormal, the float right after 1 (1 + 2^-23), and 16777216 (2^24), above which
    // floats no longer hold every integer.
    const float floats[] = {
        0.1f,     -0.0f,  FLT_MIN,    FLT_MAX, -FLT_MAX,   std::numeric_limits<float>::denorm_min(),
        1.0f / 3, 1e-38f, 16777216.f, 3.0e38f, 123456.79f, std::nextafter(1.0f, 2.0f)};
    // Keys and values that need escaping in JSON or hold non-ASCII text, plus a key with no
    // characters, which is valid and must not be taken for a missing one.
    const std::pair<const char*, const char*> strings[] = {
        {"name", "Zoë"},
        {"日本語のキー", "値 🔨 ünïcödé"},
        {"quote\"back\\slash/sl~ash", "line\nbreak\ttab"},
        {"", "empty key"},
        {"empty value", ""},
    };
    {
        auto store = Open();
        for (auto& [k, v] : ints)
            ASSERT_TRUE(store->SetInt(k, v));
        for (std::size_t i = 0; i < std::size(floats); ++i)
            ASSERT_TRUE(store->SetFloat("f" + std::to_string(i), floats[i]));
        for (auto& [k, v] : strings)
            ASSERT_TRUE(store->SetString(k, v));
        // The lengths are given because a string built from the bare literal stops at the first
        // NUL: "nul\0key" would shrink from 7 characters to 3.
        ASSERT_TRUE(store->SetString(std::string("nul\0key", 7), std::string("a\0b", 3)));
        EXPECT_TRUE(store->Close());
    }
    auto store = Open();
    // The defaults 99 and "?" are not among the saved values, so a lost key can't pass for a
    // stored 0 or an empty string.
    for (auto& [k, v] : ints)
        EXPECT_EQ(store->GetInt(k, 99), v) << k;
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(Bits(store->GetFloat("f" + std::to_string(i), 99.f)), Bits(floats[i])) << floats[i];
    for (auto& [k, v] : strings)
        EXPECT_EQ(store->GetString(k, "?"), v) << k;
    EXPECT_EQ(store->GetString(std::string("nul\0key", 7)), std::string("a\0b", 3));
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(log.Count(Severity::Warning), 0) << log.Dump();
}

TEST_F(PrefsStoreTest, FileHasTheDocumentedShapeAndReadableNumbers)
{
    {
        auto store = Open();
        store->SetInt("stars", 3);
        // The nearest float to 0.1 is about 0.100000001. The file is expected to hold the shortest
        // text that reads back as the same float, not the digits of the widened double.
        store->SetFloat("volume", 0.1f);
        // No Flush or Close here: the store is destroyed at the end of the block, and that alone
        // must save.
        store->SetString("name", "Zoë");
    }
    EXPECT_EQ(dir.Read("prefs.json").value_or(""), "{\n"
                                                   "  \"version\": 1,\n"
                                                   "  \"ints\": {\n"
                                                   "    \"stars\": 3\n"
                                                   "  },\n"
                                                   "  \"floats\": {\n"
                                                   "    \"volume\": 0.1\n"
                                                   "  },\n"
                                                   "  \"strings\": {\n"
                                                   "    \"name\": \"Zoë\"\n"
                                                   "  }\n"
                                                   "}\n");
}

TEST_F(PrefsStoreTest, AKeyHoldsOneTypeAndOtherTypesReadAsDefault)
{
    auto store = Open();
    EXPECT_EQ(store->GetInt("k", 7), 7);
    EXPECT_EQ(store->GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("k", "dflt"), "dflt");
    EXPECT_FALSE(store->HasKey("k"));

    store->SetInt("k", 5);
    // Setting a key under another type removes the old entry, so the int 5 is gone and GetInt
    // returns its default. The same holds for each later change of type.
    store->SetFloat("k", 2.5f);
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetFloat("k"), 2.5f);
    store->SetString("k", "text");
    EXPECT_EQ(store->GetFloat("k", -1.f), -1.f);
    EXPECT_EQ(store->GetString("k"), "text");
    store->SetInt("k", 9);
    EXPECT_EQ(store->GetString("k", "none"), "none");
    ASSERT_TRUE(store->Flush());

    auto data = ReadGood(dir, "prefs.json");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ints.at("k"), 9);
    // The file keeps a section per type, so a leftover entry would give "k" two values on the next
    // load.
    EXPECT_EQ(data->floats.count("k") + data->strings.count("k"), 0u);
}

TEST_F(PrefsStoreTest, HasDeleteAndDeleteAllPersist)
{
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetFloat("b", 2.f);
        store->SetString("c", "3");
        EXPECT_TRUE(store->HasKey("a") && store->HasKey("b") && store->HasKey("c"));
        store->DeleteKey("b");
        // Deleting a key that does not exist is allowed and has no effect.
        store->DeleteKey("never there");
        EXPECT_FALSE(store->HasKey("b"));
    }
    {
        auto store = Open();
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetString("c"), "3");
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("a") || store->HasKey("c"));
    }
    auto store = Open();
    EXPECT_TRUE(store->Snapshot() == PrefsData{});
}

TEST_F(PrefsStoreTest, FlushWithNothingChangedTouchesNoFile)
{
    auto fs = std::make_shared<FaultyFileSystem>();
    auto store = PrefsStore::Open(dir.Path(), fs);
    store->SetInt("stars", 2);
    store->SetFloat("zero", 0.0f);
    // Saves a baseline of stars 2 and zero 0.0, which the first steps below are measured against.
    ASSERT_TRUE(store->Flush());

    // The steps run in order on one store, each starting from what the one before it saved, so
    // reordering them changes their expected results.
    struct Step
    {
        const char* what;
        std::function<void(PrefsStore&)> change;
        // Whether the store reports unsaved changes before the flush. It can be true while writes
        // is false, since a flush also succeeds without file calls when the contents match what
        // was last saved.
        bool changed;
        bool writes;
    } const steps[] = {
        {"nothing", [](PrefsStore&) {}, false, false},
        {"same int again", [](PrefsStore& s) { s.SetInt("stars", 2); }, false, false},
        {"delete a missing key", [](PrefsStore& s) { s.DeleteKey("missing"); }, false, false},
        {"refused float", [](PrefsStore& s) { s.SetFloat("zero", NAN); }, false, false},
        {"negative zero over zero", [](PrefsStore& s) { s.SetFloat("zero", -0.0f); }, true, true},
        {"new int value", [](PrefsStore& s) { s.SetInt("stars", 3); }, true, true},
        {"changed and changed back",
         [](PrefsStore& s)
         {
             // The saved value is already 3, so after 9 and back to 3 the store is marked as
             // changed but has nothing new to write.
             s.SetInt("stars", 9);
             s.SetInt("stars", 3);
         },
         true, false},
        {"same value, other type", [](PrefsStore& s) { s.SetFloat("stars", 3.f); }, true, true},
        {"delete", [](PrefsStore& s) { s.DeleteKey("stars"); }, true, true},
        {"delete all", [](PrefsStore& s) { s.DeleteAll(); }, true, true},
        {"delete all of nothing", [](PrefsStore& s) { s.DeleteAll(); }, false, false},
    };
    for (const auto& step : steps)
    {
        // Drops the calls of Open and of earlier flushes, so any call seen afterwards belongs to
        // this step.
        fs->ClearCalls();
        step.change(*store);
        EXPECT_EQ(store->HasUnsavedChanges(), step.changed) << step.what;
        EXPECT_TRUE(store->Flush()) << step.what;
        EXPECT_EQ(!fs->calls.empty(), step.writes) << step.what;
        EXPECT_FALSE(store->HasUnsavedChanges()) << step.what;
    }
}

TEST_F(PrefsStoreTest, AFailedFlushKeepsTheChangesPendingAndRetries)
{
    auto fs = std::make_shared<FaultyFileSystem>();
    auto store = PrefsStore::Open(dir.Path(), fs);
    store->SetInt("stars", 1);
    // failAt counts from the last ClearCalls, so with Open's calls dropped, index 0 is the first
    // call the flush makes.
    fs->ClearCalls();
    fs->failAt = 0;
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(store->HasUnsavedChanges());
    fs->Heal();
    // No value is set again in between: the retry has to work from the changes the failed flush
    // left pending.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(ReadGood(dir, "prefs.json").value_or(PrefsData{}).ints["stars"], 1);
}

TEST_F(PrefsStoreTest, ValuesTheFileCannotHoldAreRefused)
{
    auto store = Open();
    store->SetFloat("f", 1.f);
    store->SetString("s", "ok");
    ASSERT_TRUE(store->Flush());

    // JSON has no notation for NaN or infinity, and its text must be valid UTF-8, so such values
    // are turned away when set, not when the file is written.
    EXPECT_FALSE(store->SetFloat("f", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(store->SetFloat("f", std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(store->SetFloat("new", -std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(store->SetString("s", "\xff\xfe"));
    EXPECT_FALSE(store->SetString("s", "\xed\xa0\x80")); // a lone surrogate
    // Here the key is the bad part, so keys are checked as well as values.
    EXPECT_FALSE(store->SetInt("\xc0\xaf", 1));          // an overlong "/"
    EXPECT_EQ(log.Count(Severity::Warning, "Prefs ► "), 6) << log.Dump();

    // A refused call leaves the old value alone, adds no key and does not mark the store as
    // changed.
    EXPECT_EQ(store->GetFloat("f"), 1.f);
    EXPECT_EQ(store->GetString("s"), "ok");
    EXPECT_FALSE(store->HasKey("new"));
    EXPECT_FALSE(store->HasUnsavedChanges());
}

TEST_F(PrefsStoreTest, OpenCreatesTheDataDirectory)
{
    std::string nested = dir.File("a/b/c");
    {
        // The trailing slash must not end up doubled in FilePath, and all three folder levels have
        // to be created.
        auto store = PrefsStore::Open(nested + "/");
        EXPECT_EQ(store->FilePath(), nested + "/prefs.json");
        store->SetInt("x", 1);
        EXPECT_TRUE(store->Flush());
    }
    EXPECT_TRUE(dir.Exists("a/b/c/prefs.json"));
    EXPECT_EQ(log.Count(Severity::Warning), 0) << log.Dump();
}

TEST_F(PrefsStoreTest, AnUnusableDataDirectoryLeavesTheStoreInMemoryAndSaysSoOnce)
{
    // A regular file stands where the folder should be. This blocks it for root as well, which
    // taking away permissions would not.
    dir.Write("file", "not a directory");
    auto store = PrefsStore::Open(dir.File("file"));
    EXPECT_TRUE(store->IsMemoryOnly());
    EXPECT_NE(store->MemoryOnlyReason().find(dir.File("file")), std::string::npos)
        << store->MemoryOnlyReason();
    store->SetInt("x", 1);
    EXPECT_EQ(store->GetInt("x"), 1);
    // Nothing was saved, and saying otherwise would be a lie; but the player was told once already.
    EXPECT_FALSE(store->Flush());
    // The second flush fails like the first but must stay silent: the single warning counted below
    // is the one from opening.
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(log.Count(Severity::Warning, dir.File("file")), 1) << log.Dump();
    EXPECT_EQ(log.Count(Severity::Warning, "will not be saved"), 1) << log.Dump();
    EXPECT_EQ(log.Count(Severity::Error), 0) << log.Dump();
    EXPECT_EQ(dir.Read("file"), "not a directory");
}

TEST_F(PrefsStoreTest, TheFacadeTellsTheShellThatProgressIsNotSaved)
{
    dir.Write("file", "not a directory");
    Prefs::Open(dir.File("file"));
    EXPECT_TRUE(Prefs::IsMemoryOnly());
    EXPECT_NE(Prefs::MemoryOnlyReason().find("cannot be created"), std::string::npos)
        << Prefs::MemoryOnlyReason();
    EXPECT_TRUE(Prefs::SetInt("levelIndex", 2));
    EXPECT_EQ(Prefs::GetInt("levelIndex"), 2);
    // Close reports whether the values were saved, so it returns false here, yet it still lets go
    // of the store.
    EXPECT_FALSE(Prefs::Close());
    EXPECT_FALSE(Prefs::IsMemoryOnly()) << "nothing is open any more";

    Prefs::Open(dir.Path());
    EXPECT_FALSE(Prefs::IsMemoryOnly());
    EXPECT_TRUE(Prefs::MemoryOnlyReason().empty());
    EXPECT_TRUE(Prefs::Close());
}

TEST_F(PrefsStoreTest, InMemoryStoreWorksButSayingItSavedWouldBeALie)
{
    auto store = PrefsStore::InMemory();
    // With nothing set there is nothing to lose, so a flush succeeds even without a file behind
    // the store.
    EXPECT_TRUE(store->Flush());
    store->SetInt("x", 3);
    EXPECT_EQ(store->GetInt("x"), 3);
    EXPECT_FALSE(store->Flush());
    // An error, unlike the warning for an unusable folder, and it comes from the flush rather than
    // from opening.
    EXPECT_EQ(log.Count(Severity::Error, "Prefs ► "), 1) << log.Dump();
    store->DeleteAll();
}

TEST_F(PrefsStoreTest, FacadeForwardsToTheOpenStoreAndCloseSaves)
{
    Prefs::Open(dir.Path());
    ASSERT_TRUE(Prefs::IsOpen());
    Prefs::SetInt("Sound", 1);
    Prefs::SetFloat("volume", 0.75f);
    Prefs::SetString("player", "Ana");
    EXPECT_TRUE(Prefs::HasKey("Sound"));
    // "Vibration" was not set, so the result is the default passed in.
    EXPECT_EQ(Prefs::GetInt("Vibration", 1), 1);
    Prefs::DeleteKey("player");
    EXPECT_TRUE(Prefs::Close());
    EXPECT_FALSE(Prefs::IsOpen());

    auto data = ReadGood(dir, "prefs.json");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ints.at("Sound"), 1);
    EXPECT_EQ(data->floats.at("volume"), 0.75f);
    EXPECT_TRUE(data->strings.empty());

    // Install takes a store that is already open, the other way to fill the facade besides
    // Prefs::Open.
    Prefs::Install(PrefsStore::Open(dir.Path()));
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
    Prefs::SetInt("Sound", 0);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(Prefs::Close());
    EXPECT_EQ(ReadGood(dir, "prefs.json").value_or(PrefsData{}).ints["Sound"], 0);
    EXPECT_EQ(log.Count(Severity::Warning), 0) << log.Dump();
}

TEST_F(PrefsStoreTest, FacadeBeforeOpenWarnsAndKeepsValuesInMemory)
{
    // Holds only if earlier tests in the process closed the facade.
    ASSERT_FALSE(Prefs::IsOpen());
    Prefs::SetInt("x", 1);
    EXPECT_EQ(Prefs::GetInt("x"), 1);
    // Two calls were made by now, so only the first use without an open store warns.
    EXPECT_EQ(log.Count(Severity::Warning, "before Prefs::Open"), 1) << log.Dump();
    EXPECT_FALSE(Prefs::Flush());
    EXPECT_FALSE(Prefs::Close()) << "nothing was saved";
    // Close also drops the in-memory store that stood in, so "x" does not carry over.
    EXPECT_FALSE(Prefs::IsOpen());
}
