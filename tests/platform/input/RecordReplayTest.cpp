/*
 * Checks that input written to a text file by InputRecorder comes back through ReplayInput as the
 * same frame states. A ScriptedInput supplies the events, the recorder wraps it as the source
 * being polled, and a FrameDriver steps whichever source is under test. Reading tests run the
 * recorder in an inner scope, so it is destroyed before the file is opened. Other tests write the
 * text by hand to pin down the format, the reported errors and how replay stops. All of them share
 * one temporary path through the fixture, except the format test at the end, which works in
 * memory.
 */
#include "platform/input/InputRecorder.h"
#include "platform/input/InputRecording.h"
#include "platform/input/ReplayInput.h"
#include "platform/input/ScriptedInput.h"
#include "tests/platform/input/InputTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace Anvil
{
namespace
{
using Test::FrameDriver;

// Gives each test its own recording path and removes the file afterwards.
class RecordReplay : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        // A parameterized test's name holds a slash, as in
        // "IsReportedWithFileAndLineAndStopsCleanly/BadNumber", which would otherwise be taken for
        // a directory. The process id keeps test processes running at the same time apart.
        std::replace(name.begin(), name.end(), '/', '_');
        _path = (std::filesystem::temp_directory_path() /
                 ("wb_input_" + name + "_" + std::to_string(::getpid()) + ".txt"))
                    .string();
    }
    // Removing a path that does not exist is no error, so tests that never write the file need no
    // special case.
    void TearDown() override { std::filesystem::remove(_path); }

    std::string ReadFile() const
    {
        std::ifstream in(_path);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // replay opens it.
    void WriteFile(const std::string& aText) const { std::ofstream(_path) << aText; }

    // A session using everything a recording carries, including same-frame taps that are held over.
    static void ScriptSession(ScriptedInput& aInput)
    {
        // The three Script() chains all start on the first frame, so the mouse drag, finger 0 and
        // finger 1 overlap. 333.333 and a third have no exact binary form, which makes the text
        // format carry enough digits.
        aInput.Script().Resize(828, 1792).Down({100.25f, 200.5f}).MoveTo({333.333f, 1.f / 3.f}, 7).Up();
        aInput.Script().Wait(3).Finger(0).Down({10, 10}).MoveTo({50, 70}, 4).Wait(2).Cancel();
        aInput.Script().Wait(5).Finger(1).Tap({400, 300}).Key(KeyCode::Space).Press(KeyCode::Escape);
        // Press and release share frame 12, so the state has to report the release a frame later.
        // Replay must arrive at the same split from the same two events.
        aInput.Queue(12, InputEvent::MouseDown(1, {7, 7}));
        aInput.Queue(12, InputEvent::MouseUp(1, {7, 7}));
        aInput.Queue(14, InputEvent::KeyDown(KeyCode::A));
        aInput.Queue(14, InputEvent::KeyUp(KeyCode::A));
    }

    std::string _path;
};

TEST_F(RecordReplay, ReplayReproducesEveryFrameExactly)
{
    constexpr int Frames = 24;
    std::vector<InputState> recorded;
    {
        ScriptedInput script;
        ScriptSession(script);
        InputRecorder recorder(script, _path, 1234, 1.f / 60.f);
        ASSERT_TRUE(recorder.IsRecording());
        FrameDriver run{recorder};
        // Starting at 100 shows that stored frames are relative: the replay below starts at 0 and
        // must still match index by index.
        run.frame = 100; // recordings count from their first frame, whatever the game's counter says
        recorded = run.Run(Frames);
    }
    ReplayInput replay;
    ASSERT_TRUE(replay.Open(_path)) << replay.Error();
    EXPECT_FALSE(replay.Malformed());
    EXPECT_EQ(replay.Header().seed, 1234u);
    // Exact comparison is intended, because the frame time must survive being written as text and
    // read back.
    EXPECT_EQ(replay.Header().frameTime, 1.f / 60.f);
    EXPECT_EQ(replay.Recording().Length(), Frames);

    FrameDriver run{replay};
    for (int f = 0; f < Frames; ++f)
    {
        const InputState& state = run.Step();
        // ASSERT rather than EXPECT, since one differing frame tends to make every later one
        // differ as well. The first mismatch is the useful one.
        ASSERT_EQ(state, recorded[f]) << "frame " << f << "\nreplayed:\n"
                                      << state.Describe() << "recorded:\n"
                                      << recorded[f].Describe();
    }
    EXPECT_TRUE(replay.Finished());
    EXPECT_EQ(replay.FramesPlayed(), Frames);
}

TEST_F(RecordReplay, FileIsLineBasedWithAHeader)
{
    {
        ScriptedInput script;
        script.Script().Wait(1).Tap({1.5f, 2});
        InputRecorder recorder(script, _path, 7, 0.02f);
        FrameDriver run{recorder};
        run.Run(4);
    }
    // Wait(1) leaves frame 0 empty, and the tap presses on frame 1 and releases on frame 2. Frames
    // without events get no line, so only "end 4" tells that frame 3 was recorded too.
    EXPECT_EQ(ReadFile(), "anvil-input 1 seed=7 frametime=0.02 screen=414x896\n"
                          "1 mouse-down 0 1.5 2\n"
                          "2 mouse-up 0 1.5 2\n"
                          "end 4\n");
}

TEST_F(RecordReplay, RecordingWithoutEndLinePlaysToItsLastEvent)
{
    WriteFile("anvil-input 1 seed=1 frametime=0.02 screen=100x200\n"
              "# a crash cut this one short\n"
              "0 touch-down 0 5 5\n"
              "\n"
              "2 touch-move 0 6 6\n");
    ReplayInput replay;
    ASSERT_TRUE(replay.Open(_path));
    FrameDriver run{replay};
    const auto frames = run.Run(4);
    EXPECT_EQ(frames[0].ScreenWidth(), 100);
    EXPECT_EQ(frames[2].GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(replay.Finished());
    // The last event is on frame 2, so the length is 3: frames 0, 1 and 2, with the empty frame 1
    // counted. The fourth step plays nothing.
    EXPECT_EQ(replay.FramesPlayed(), 3);
    EXPECT_TRUE(frames[3].GetMouseButton(0)) << "a clean end changes nothing the recording did not";
}

struct MalformedCase
{
    // Becomes the test name's suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* body; // after a good header line
    int line;
    const char* message;
};

class MalformedRecording : public RecordReplay, public ::testing::WithParamInterface<MalformedCase>
{
};

TEST_P(MalformedRecording, IsReportedWithFileAndLineAndStopsCleanly)
{
    const MalformedCase& c = GetParam();
    WriteFile(std::string("anvil-input 1 seed=3 frametime=0.02 screen=414x896\n"
                          "0 touch-down 0 10 10\n"
                          "1 key-down Space\n") +
              c.body);
    // Created before Open, because the error is logged while the file is being opened.
    Anvil::Test::LogCapture log;
    ReplayInput replay;
    ASSERT_TRUE(replay.Open(_path)) << "the good part still plays";
    EXPECT_TRUE(replay.Malformed());
    const std::string where = _path + ":" + std::to_string(c.line) + ": ";
    // Searching with rfind from position 0 can match only at the start, so this tests that the
    // error begins with path and line.
    EXPECT_EQ(replay.Error().rfind(where, 0), 0u) << replay.Error();
    EXPECT_NE(replay.Error().find(c.message), std::string::npos) << replay.Error();
    EXPECT_EQ(log.Count(Severity::Error, where), 1) << log.Dump();

    FrameDriver run{replay};
    const auto frames = run.Run(4);
    EXPECT_EQ(frames[0].GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(frames[1].GetKeyDown(KeyCode::Space));
    // Stopped after the last good frame: everything held was let go.
    EXPECT_TRUE(replay.Finished());
    // The good part ends on frame 1, and the release happens on that same frame. The finger went
    // down on frame 0 and can be canceled at once, while Space went down on frame 1 and is
    // released on frame 2.
    EXPECT_EQ(frames[1].GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(frames[1].GetMouseButtonUp(0));
    EXPECT_TRUE(frames[2].GetKeyUp(KeyCode::Space)) << "pressed and released on one frame: held over";
    EXPECT_EQ(frames[3].TouchCount(), 0);
    EXPECT_FALSE(frames[3].GetKey(KeyCode::Space));
    EXPECT_TRUE(log.Contains("Replay stopped")) << log.Dump();
}

// The end line holds a frame count, not a last index: with an event on frame 1 the smallest valid
// value is 2, so "end 1" is refused. In TextAfterEnd the end line itself is fine and the line
// after it is reported.
INSTANTIATE_TEST_SUITE_P(
    Input, MalformedRecording,
    ::testing::Values(MalformedCase{"UnknownEvent", "2 jump 1 2\n", 4, "unknown event 'jump'"},
                      MalformedCase{"MissingValue", "\n2 touch-move 0 5\n", 5, "touch-move expects 3 values"},
                      MalformedCase{"BadNumber", "2 mouse-move 1.5 abc\n", 4, "bad position '1.5 abc'"},
                      MalformedCase{"NotFinite", "2 mouse-move nan 1\n", 4, "bad position"},
                      MalformedCase{"UnknownKey", "2 key-up Hyper\n", 4, "unknown key 'Hyper'"},
                      MalformedCase{"BadButton", "2 mouse-down 5 1 1\n", 4, "mouse button '5'"},
                      MalformedCase{"NegativeFinger", "2 touch-up -1 1 1\n", 4, "finger id '-1'"},
                      MalformedCase{"BadResize", "2 resize 0 10\n", 4, "positive width and height"},
                      MalformedCase{"FrameGoesBack", "0 key-up Space\n", 4, "frame 0 comes after frame 1"},
                      MalformedCase{"BadFrame", "x2 key-up Space\n", 4, "frame 'x2'"},
                      MalformedCase{"TextAfterEnd", "end 5\n3 key-up Space\n", 5, "after the end line"},
                      MalformedCase{"EndTooEarly", "end 1\n", 4, "end 1 comes before"}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(RecordReplay, UnplayableFilesPlayNothing)
{
    struct
    {
        const char* text; // nullptr: no file at all
        const char* message;
    } const cases[] = {
        {nullptr, "cannot open the recording"},
        {"", ":1: empty recording"},
        {"hello 1\n0 key-down Space\n", ":1: not an input recording"},
        {"anvil-input 9 seed=1\n", ":1: format version 9 is not supported (expected 1)"},
        {"anvil-input 1 seed=-4\n", ":1: bad header value 'seed=-4'"},
        {"# comment first\nanvil-input 1 screen=0x5\n", ":2: bad header value 'screen=0x5'"},
    };
    for (const auto& c : cases)
    {
        // Guarantees that the nullptr case finds no file, wherever it stands in the list.
        std::filesystem::remove(_path);
        if (c.text) WriteFile(c.text);
        Anvil::Test::LogCapture log;
        ReplayInput replay;
        EXPECT_FALSE(replay.Open(_path)) << (c.text ? c.text : "(missing)");
        EXPECT_NE(replay.Error().find(c.message), std::string::npos) << replay.Error();
        EXPECT_EQ(log.Count(Severity::Error, c.message), 1) << log.Dump();
        EXPECT_TRUE(replay.Finished());
        FrameDriver run{replay};
        const InputState& state = run.Step();
        // A failed Open must leave the state as if nothing had been polled, screen size included.
        EXPECT_EQ(state, InputState{}) << state.Describe();
    }
}

TEST_F(RecordReplay, UnwritableRecordingIsReportedAndInputStillFlows)
{
    Anvil::Test::LogCapture log;
    ScriptedInput script;
    script.Script().Down({1, 1});
    // The directory does not exist, so creating the file fails. The recorder must still pass on
    // the events of the source it wraps.
    InputRecorder recorder(script, "/nonexistent-dir/rec.txt", 0, 0.02f);
    EXPECT_FALSE(recorder.IsRecording());
    FrameDriver run{recorder};
    EXPECT_TRUE(run.Step().GetMouseButtonDown(0));
    EXPECT_EQ(log.Count(Severity::Error, "/nonexistent-dir/rec.txt cannot be created"), 1) << log.Dump();
}

TEST(InputRecordingFormat, FloatsSurviveTheRoundTripBitForBit)
{
    const float values[] = {0.1f, 1.f / 3.f, 123456.789f, -0.f, 1e-30f, 3.4e38f};
    for (float v : values)
    {
        // A bare header is enough, so seed, frame time and screen size are optional. Using v and
        // -v checks both signs of each value, from very small up to near the largest float.
        const std::string text =
            "anvil-input 1\n" + InputRecording::FormatEvent(5, InputEvent::TouchMove(2, {v, -v}));
        const InputRecording r = InputRecording::Parse(text, "mem");
        ASSERT_TRUE(r.error.empty()) << r.error;
        ASSERT_EQ(r.events.size(), 1u);
        EXPECT_EQ(r.events[0].event, InputEvent::TouchMove(2, {v, -v})) << text;
        EXPECT_EQ(r.events[0].frame, 5);
    }
}
} // namespace
} // namespace Anvil
