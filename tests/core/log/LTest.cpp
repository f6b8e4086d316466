/*
 * Checks which log calls produce a line, with what severity and context, and how the markup of
 * that line is composed. Most tests call the static logger and read the result back through a
 * LogCapture, while the composition table calls CompileMessage directly and compares the returned
 * text. The thresholds, the enabled switch, the tag stripping and the break handler are static
 * state, so the fixture resets them around each test. The last test covers StripTags alone and
 * needs no fixture.
 */
#include "core/log/L.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Loom;
using Anvil::Severity;
using Anvil::Test::LogCapture;

namespace
{
// CountBreak raises this in place of the handler installed before the test. SetUp sets it back to
// 0, so a test sees only its own breaks.
int gBreaks = 0;
void CountBreak()
{
    ++gBreaks;
}

// The settings outlive a test because they are static, so SetUp and TearDown both write the same
// defaults. Without that, a test that ends with verbosity None would silence the ones after it.
class LTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        L::verbosity = Verbosity::Normal;
        L::editorVerbosity = Verbosity::Normal;
        L::enabled = true;
        L::stripHtmlTags = false;
        gBreaks = 0;
        // SetBreakHandler hands back the handler it replaces, which TearDown needs in order to
        // reinstall it.
        _previousBreak = L::SetBreakHandler(&CountBreak);
    }
    void TearDown() override
    {
        L::SetBreakHandler(_previousBreak);
        L::verbosity = Verbosity::Normal;
        L::editorVerbosity = Verbosity::Normal;
        L::enabled = true;
        L::stripHtmlTags = false;
    }

    // Constructed with the fixture, so it is already capturing when SetUp and the test body run.
    LogCapture log;
    L::BreakHandler _previousBreak = nullptr;
};

// Offers nothing but GetName, so a sender of this type can only be shown by that name.
struct Named
{
    std::string GetName() const { return "Saw"; }
};
} // namespace

// One row of the filter table: the threshold to set, the call to make under it, and whether
// exactly one line or none must come out.
struct FilterCase
{
    const char* name;
    Verbosity level;
    std::function<void()> call;
    bool logs;
};

TEST_F(LTest, FilterFollowsVerbosityAndForce)
{
    // The Force calls pass even at None, while the others need a threshold that admits their kind.
    // Important.High is marked important but still filtered like a normal message, so Errors drops
    // it.
    const std::vector<FilterCase> cases = {
        {"None drops Log", Verbosity::None, [] { L::Log("m"); }, false},
        {"None keeps LogForce", Verbosity::None, [] { L::LogForce("m"); }, true},
        {"None drops Error", Verbosity::None, [] { L::Error("m"); }, false},
        {"None keeps Important.HighForce", Verbosity::None, [] { L::Important::HighForce("m"); }, true},
        {"Normal drops Verbose", Verbosity::Normal, [] { L::Verbose("m"); }, false},
        {"Normal keeps Log", Verbosity::Normal, [] { L::Log("m"); }, true},
        {"Verbose keeps Verbose", Verbosity::Verbose, [] { L::Verbose("m"); }, true},
        {"ErrorsAndWarnings drops Log", Verbosity::ErrorsAndWarnings, [] { L::Log("m"); }, false},
        {"ErrorsAndWarnings keeps Warning", Verbosity::ErrorsAndWarnings, [] { L::Warning("m"); }, true},
        {"ErrorsAndWarnings keeps LogForce", Verbosity::ErrorsAndWarnings, [] { L::LogForce("m"); }, true},
        {"Errors drops Warning", Verbosity::Errors, [] { L::Warning("m"); }, false},
        {"Errors keeps Error", Verbosity::Errors, [] { L::Error("m"); }, true},
        {"Errors keeps Important.LogForce", Verbosity::Errors, [] { L::Important::LogForce("m"); }, true},
        {"Errors drops Important.High", Verbosity::Errors, [] { L::Important::High("m"); }, false},
    };
    for (const auto& c : cases)
    {
        // The rows share one capture. Without clearing it, lines from earlier rows would be
        // counted again.
        log.Clear();
        L::verbosity = c.level;
        c.call();
        EXPECT_EQ(log.Lines().size(), c.logs ? 1u : 0u) << c.name;
    }
}

TEST_F(LTest, EditorFamilyUsesEditorVerbosity)
{
    // The two thresholds are independent. Here editorVerbosity is still Normal, so the editor call
    // is dropped although verbosity is Verbose; below, the settings are swapped round and only the
    // editor call gets through.
    L::verbosity = Verbosity::Verbose;
    L::Editor::Verbose("dropped");
    EXPECT_TRUE(log.Lines().empty());

    L::verbosity = Verbosity::None;
    L::editorVerbosity = Verbosity::Verbose;
    L::Editor::Verbose("kept");
    L::Log("dropped");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "<color=#666666>[Editor] kept</color>");
}

TEST_F(LTest, DisabledSilencesForcedMessagesAndAssertions)
{
    // The enabled switch outranks force. Assert still returns its condition, but it neither logs
    // nor calls the break handler.
    L::enabled = false;
    L::LogForce("m");
    L::Important::HighForce("m");
    L::Editor::LogForce("m");
    EXPECT_TRUE(L::Assert(true, "fault"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(gBreaks, 0);
    EXPECT_FALSE(L::CompileMessage(-1, false, L::LogKind::Error, {}, "m", false, {}, true).success);
}

TEST_F(LTest, SeverityFollowsKindAndContextIsPassedOn)
{
    // The empty second argument leaves the sender out, so that "Stage" lands in the context.
    L::Log("info", {}, "Stage");
    L::Warning("warn");
    L::Error("err");
    L::Editor::Warning("ewarn");
    L::Editor::Error("eerr");
    // ASSERT ends the test on a wrong count, which keeps the indexing below inside the list.
    ASSERT_EQ(log.Lines().size(), 5u);
    EXPECT_EQ(log.Lines()[0].severity, Severity::Info);
    EXPECT_EQ(log.Lines()[0].context, "Stage");
    EXPECT_EQ(log.Lines()[1].severity, Severity::Warning);
    EXPECT_EQ(log.Lines()[2].severity, Severity::Error);
    EXPECT_EQ(log.Lines()[3].severity, Severity::Warning);
    EXPECT_EQ(log.Lines()[4].severity, Severity::Error);
}

// The call is stored as a function and runs inside the loop, after the test has raised verbosity
// to Verbose.
struct ComposeCase
{
    const char* name;
    std::function<L::LogResult()> compile;
    std::string expected;
};

TEST_F(LTest, CompositionMarkup)
{
    // The escapes are the UTF-8 bytes of U+2605 here and U+25BA below, which keeps the expectation
    // independent of the source file's encoding. The arrow begins with the tag that closes the
    // sender's colour, so each row with a sender opens that colour itself.
    const std::string star = "<b><color=#f4c560><size=14>\xE2\x98\x85 </size></color></b>";
    const std::string arrow = "</color> \xE2\x96\xBA ";
    // The first argument picks the form: -1 is ordinary, 0 is large and bold, 1 is bold. The star
    // stands outside the bold and size tags, while the editor prefix and the sender stand inside
    // the message colour.
    const std::vector<ComposeCase> cases = {
        {"colour without #",
         [] { return L::CompileMessage(-1, false, L::LogKind::Normal, {}, "m", false, "ff0000", false); },
         "<color=#ff0000>m</color>"},
        {"colour with #",
         [] { return L::CompileMessage(-1, false, L::LogKind::Normal, {}, "m", false, "#00ff00", false); },
         "<color=#00ff00>m</color>"},
        {"no colour",
         [] { return L::CompileMessage(-1, false, L::LogKind::Normal, {}, "m", false, "", false); }, "m"},
        {"verbose ignores colour",
         [] { return L::CompileMessage(-1, false, L::LogKind::Normal, {}, "m", true, "ff0000", true); },
         "<color=#666666>m</color>"},
        {"important bold",
         [] { return L::CompileMessage(1, false, L::LogKind::Normal, {}, "m", false, {}, false); },
         star + "<b>m</b>"},
        {"important high",
         [] { return L::CompileMessage(0, false, L::LogKind::Normal, {}, "m", false, {}, false); },
         star + "<size=14><b>m</b></size>"},
        {"sender plain",
         [] { return L::CompileMessage(-1, false, L::LogKind::Normal, "S", "m", false, {}, false); },
         "<color=#6b854a>S" + arrow + "m"},
        {"sender important",
         [] { return L::CompileMessage(1, false, L::LogKind::Normal, "S", "m", false, {}, false); },
         star + "<b><color=#785814>S" + arrow + "m</b>"},
        {"sender verbose",
         [] { return L::CompileMessage(-1, false, L::LogKind::Normal, "S", "m", true, {}, true); },
         "<color=#666666><color=#6b854a>S" + arrow + "m</color>"},
        {"editor with colour and sender",
         [] { return L::CompileMessage(-1, true, L::LogKind::Warning, "S", "m", false, "abc", false); },
         "<color=#abc>[Editor] <color=#6b854a>S" + arrow + "m</color>"},
    };
    L::verbosity = Verbosity::Verbose;
    for (const auto& c : cases)
    {
        const L::LogResult r = c.compile();
        EXPECT_TRUE(r.success) << c.name;
        EXPECT_EQ(r.message, c.expected) << c.name;
        // The messages are built in a shared buffer. Text left in it would turn up at the front of
        // the next message.
        EXPECT_EQ(L::BuilderLength(), 0u) << c.name;
    }
}

TEST_F(LTest, StrippedExamples)
{
    // Only tags are removed. Star, editor prefix and arrow are plain text and stay, while the
    // colour given to the third call vanishes together with its tag.
    L::stripHtmlTags = true;
    L::Important::Log("Loaded", "LevelLoader");
    L::Editor::Warning("missing", "Pool");
    L::Log("plain", {}, {}, "ff0000");
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "\xE2\x98\x85 LevelLoader \xE2\x96\xBA Loaded");
    EXPECT_EQ(log.Lines()[1].text, "[Editor] Pool \xE2\x96\xBA missing");
    EXPECT_EQ(log.Lines()[2].text, "plain");
}

TEST_F(LTest, NullMessageAndSenderComposeAsEmpty)
{
    // Null pointers of two kinds, one for text and one for an object. Both count as not given: no
    // sender or arrow is printed, yet the empty line is still logged.
    const char* none = nullptr;
    const Named* noObject = nullptr;
    L::Log(none, noObject);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "");

    const Named saw;
    L::Log(42, &saw);
    EXPECT_EQ(log.Lines()[1].text, "<color=#6b854a>Saw</color> \xE2\x96\xBA 42");
}

TEST_F(LTest, BuilderDoesNotCarryTextToTheNextMessage)
{
    // A dropped message, a warning and an assertion leave the logger by different ways, and none
    // may leave text behind. Normal verbosity drops the first call, so three lines remain.
    L::Verbose("dropped");
    L::Warning("first", "A");
    L::Assert(true, "second", "B");
    L::Log("third");
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[2].text, "third");
    EXPECT_EQ(L::BuilderLength(), 0u);
}

TEST_F(LTest, AssertFiresOnlyWhenConditionHolds)
{
    // The condition describes the fault, the reverse of the C assert: true logs and breaks, false
    // does nothing. The return value repeats the condition.
    EXPECT_FALSE(L::Assert(false, "LevelsPreset is not setted!"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(gBreaks, 0);

    L::verbosity = Verbosity::None; // assertions ignore verbosity
    EXPECT_TRUE(L::Assert(true, "LevelsPreset is not setted!", "Game", "Bootstrap"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].severity, Severity::Assert);
    EXPECT_EQ(log.Lines()[0].text, "<b>Game</b> \xE2\x96\xBA LevelsPreset is not setted!");
    EXPECT_EQ(log.Lines()[0].context, "Bootstrap");
    EXPECT_EQ(gBreaks, 1);

    L::stripHtmlTags = true;
    // The final false suppresses the break but not the line, so gBreaks stays at 1.
    L::Assert(true, "no pause", "Game", {}, false);
    EXPECT_EQ(log.Lines()[1].text, "Game \xE2\x96\xBA no pause");
    EXPECT_EQ(gBreaks, 1);
}

TEST(StripTags, MatchesTagPattern)
{
    // A tag runs from a '<' to the next '>', and what lies between may be empty or hold a newline
    // or another '<'. In "<a<b>c" the match starts at the first '<' and ends after b, leaving "c".
    // A '<' that is never closed stays as text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<b>bold</b>", "bold"},
        {"a < b", "a < b"},
        {"<a<b>c", "c"},
        {"x <multi\nline> y", "x  y"},
        {"<>", ""},
        {"tail <open", "tail <open"},
        {"1 > 0", "1 > 0"},
    };
    for (auto [in, out] : cases)
    {
        // StripTags edits its argument in place, so it gets a copy and the input remains available
        // for the failure message.
        std::string s = in;
        StripTags(s);
        EXPECT_EQ(s, out) << in;
    }
}
