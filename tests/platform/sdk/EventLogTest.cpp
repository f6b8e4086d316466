/*
 * Checks a log that appends one JSON object per line to a file. The tests write records through
 * EventLog, read the file back and compare it as text, so key order and number format count.
 * LogCapture shows which warnings were raised, and temporary folders keep the tests apart. Failed
 * writes, a full disk and a line torn by an earlier run must not disturb the caller or the whole
 * lines already in the file.
 */
#include "platform/sdk/EventLog.h"

#include "tests/platform/sdk/SdkTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Anvil
{
namespace
{
// Returns the lines without their newlines. A file that cannot be opened gives an empty list.
std::vector<std::string> RawLines(const std::string& aPath)
{
    std::vector<std::string> lines;
    std::ifstream in(aPath);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(EventLog, WritesOneObjectPerLineInTheGivenKeyOrderWithTimeLast)
{
    Anvil::Test::TempDir dir;
    double now = 1.23456;
    {
        // The clock reads now by reference, so changing the variable later changes the time of the
        // lines that follow.
        EventLog log(dir.File("log.jsonl"), [&] { return now; });
        log.Write({{"sdk", "second"},
                   {"type", "event"},
                   {"name", "LevelStart"},
                   {"properties", SdkProperties{{"Order", "3"}, {"Level", "7"}}}});
        now = 2.0;
        log.Write({{"sdk", "haptics"}, {"type", "transient"}, {"intensity", 0.5f}, {"sharpness", 0.7f}});
        log.Write({{"sdk", "service"}, {"type", "dimension"}, {"index", 1}, {"value", "red"}, {"on", true}});
    }
    // Time is rounded to three decimals, 1.23456 to 1.235, and comes after the caller's keys.
    // Properties stay in the given order, Order before Level, not sorted. The float 0.7f must come
    // out as 0.7, not as the longer digits it has when widened to double.
    EXPECT_EQ(
        RawLines(dir.File("log.jsonl")),
        (std::vector<std::string>{
            R"({"sdk":"second","type":"event","name":"LevelStart","properties":{"Order":"3","Level":"7"},"time":1.235})",
            R"({"sdk":"haptics","type":"transient","intensity":0.5,"sharpness":0.7,"time":2.0})",
            R"({"sdk":"service","type":"dimension","index":1,"value":"red","on":true,"time":2.0})",
        }));
}

TEST(EventLog, AppendsToAnExistingLogAndFlushesEachLine)
{
    Anvil::Test::TempDir dir;
    dir.Write("log.jsonl", "{\"type\":\"earlier\"}\n");
    // No clock is passed here, so the lines carry no time key.
    EventLog log(dir.File("log.jsonl"));
    log.Write({{"type", "later"}});
    // Read while the log is still open: the line is already on disk.
    EXPECT_EQ(Anvil::Test::EventLines(dir.File("log.jsonl")),
              (std::vector<std::string>{R"({"type":"earlier"})", R"({"type":"later"})"}));
}

TEST(EventLog, EscapesTextAndKeepsALineForInvalidUtf8)
{
    Anvil::Test::TempDir dir;
    EventLog log(dir.File("log.jsonl"));
    // The quote and the newline must be escaped, or the record would spread over two lines. The
    // byte 0xff is not valid UTF-8 and is replaced by U+FFFD, written as the bytes ef bf bd, so
    // the record is kept and not dropped.
    log.Write({{"id", "a\"b\nc"}, {"bad", std::string("x\xff")}});
    EXPECT_EQ(Anvil::Test::EventLines(dir.File("log.jsonl")),
              (std::vector<std::string>{"{\"id\":\"a\\\"b\\nc\",\"bad\":\"x\xef\xbf\xbd\"}"}));
}

TEST(EventLog, WithoutAPathKeepsNothing)
{
    Anvil::Test::LogCapture capture;
    EventLog log;
    // Writing without a path is not an error: nothing is stored and no warning is raised.
    log.Write({{"type", "x"}});
    EXPECT_FALSE(log.Enabled());
    EXPECT_EQ(capture.Count(Severity::Warning), 0);
}

TEST(EventLog, AWriteFailureIsReportedOnceAndTheCallerGoesOn)
{
    Anvil::Test::TempDir dir;
    dir.Write("plain-file", "x");
    // On Linux /dev/full can be opened, but writes to it fail for lack of space. The other two
    // paths already fail at opening, because their parent is a file or does not exist.
    struct Case
    {
        const char* what;
        std::string path;
    } const cases[] = {
        {"disk full", "/dev/full"},
        {"folder that is a file", dir.File("plain-file") + "/analytics.jsonl"},
        {"missing folder", dir.File("no-such-dir") + "/analytics.jsonl"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Anvil::Test::LogCapture capture;
        EventLog log(c.path);
        for (int i = 0; i < 3; ++i)
            log.Write({{"type", "design"}, {"id", "A"}});
        EXPECT_TRUE(log.HasFailed());
        // Three failed writes raise a single warning, which has to name the path.
        EXPECT_EQ(capture.Count(Severity::Warning), 1) << capture.Dump();
        EXPECT_TRUE(capture.Contains(c.path)) << capture.Dump();
    }
}
TEST(EventLog, AFullDiskLeavesNoTornLineAndTheLogGoesOnOnceThereIsRoom)
{
    Anvil::Test::TempDir dir;
    // These 19 bytes are the whole line that must survive. With the limit at 19 + 10 = 29 bytes,
    // the next record can start but not finish.
    const std::string first = "{\"type\":\"earlier\"}\n";
    dir.Write("log.jsonl", first);
    Anvil::Test::LogCapture capture;
    EventLog log(dir.File("log.jsonl"));
    {
        // Room for a few bytes of the next line only.
        Anvil::Test::DiskFullAt full(static_cast<long long>(first.size()) + 10);
        log.Write({{"type", "design"}, {"id", "LevelStart:Order"}});
        log.Write({{"type", "design"}, {"id", "LevelEnd"}});
    }
    EXPECT_TRUE(log.HasFailed());
    EXPECT_EQ(capture.Count(Severity::Warning, "cannot write"), 1) << capture.Dump();
    EXPECT_EQ(dir.Read("log.jsonl"), first) << "what did not fit is cut back, not left half-written";

    // The same log object is used again after its failures. Had the partial bytes stayed, this
    // record would be glued to them and neither could be parsed.
    log.Write({{"type", "later"}});
    EXPECT_EQ(Anvil::Test::EventLines(dir.File("log.jsonl")),
              (std::vector<std::string>{R"({"type":"earlier"})", R"({"type":"later"})"}));
}

TEST(EventLog, ATornLineFromAKilledRunIsDroppedBeforeTheNextOne)
{
    // A line counts as whole only if it ends in a newline. Whatever follows the last newline is
    // torn, and with no newline at all the entire file is dropped. The 9000 character case checks
    // that a long whole line before the torn part is kept in full.
    struct Case
    {
        const char* what;
        std::string before;
        std::string kept;
    } const cases[] = {
        {"after whole lines", "{\"a\":1}\n{\"b\":2}\n{\"type\":\"des", "{\"a\":1}\n{\"b\":2}\n"},
        {"alone", "{\"type\":\"des", ""},
        {"after a long line", "{\"long\":\"" + std::string(9000, 'x') + "\"}\n{\"torn",
         "{\"long\":\"" + std::string(9000, 'x') + "\"}\n"},
        {"nothing torn", "{\"a\":1}\n", "{\"a\":1}\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Anvil::Test::TempDir dir;
        dir.Write("log.jsonl", c.before);
        Anvil::Test::LogCapture capture;
        {
            EventLog log(dir.File("log.jsonl"));
            log.Write({{"type", "next"}});
        }
        EXPECT_EQ(dir.Read("log.jsonl"), c.kept + "{\"type\":\"next\"}\n");
        // The warning is expected only when something was cut, so the untouched file gives 0 and
        // the others 1.
        EXPECT_EQ(capture.Count(Severity::Warning, "torn line"), c.before == c.kept ? 0 : 1)
            << capture.Dump();
    }
}
} // namespace
} // namespace Anvil
