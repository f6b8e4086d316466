// The application's wiring without a GPU: input recording and replay, audio, and a windowed run on a
// stand-in display.
#include "platform/app/Application.h"
#include "platform/audio/Audio.h"
#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecording.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/FrameLoop.h"
#include "platform/time/Time.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace Anvil;

namespace
{
std::string ReadText(const fs::path& aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A tiny game whose state depends on input and the random source: every press draws a number, Space
// draws three, a held pointer adds its position. Each frame's state is kept as one line.
struct Probe
{
    std::vector<std::string> frames;
    std::vector<int> draws;
    float heldSum = 0;
    std::uint32_t nextRandom = 0;
    float lastDelta = 0;
    std::string finalState;

    void Install(Application& aApp)
    {
        aApp.OnInit(
            [this](Application&)
            {
                FrameLoop::AddStage(
                    FrameStage::LateUpdate, [this](float) { Step(); }, "probe");
                return true;
            });
        // Shutdown hooks run before the input state is reset: the run's final state.
        aApp.OnShutdown(
            [this](Application&)
            {
                nextRandom = Random::NextU32();
                finalState = Input::State().Describe();
            });
    }
    void Step()
    {
        if (Input::GetMouseButtonDown(0)) draws.push_back(Random::RangeInclusive(0, 1000));
        if (Input::GetKeyDown(KeyCode::Space))
            for (int i = 0; i < 3; ++i)
                draws.push_back(Random::RangeInclusive(0, 1000));
        if (Input::GetMouseButton(0)) heldSum += Input::MousePosition().x + Input::MousePosition().y;
        lastDelta = Time::DeltaTime();
        frames.push_back(std::to_string(Time::FrameCount()) + " " + Input::State().Describe());
    }
};

// The input of a window that honours SetForwardInput: with forwarding off it is still polled, but
// what it would feed goes nowhere.
class FakeWindowInput : public IInputSource
{
  public:
    void Poll(InputState& aState, std::int64_t aFrame) override
    {
        ++polls;
        if (forward)
            script.Poll(aState, aFrame);
        else
        {
            InputState ignored;
            script.Poll(ignored, aFrame);
        }
    }
    ScriptedInput script;
    bool forward = true;
    int polls = 0;
};

// A window stand-in; what happened to it outlives it (the application frees its display).
struct FakeWindow
{
    FakeWindowInput input;
    long long closeAfter = -1; // the user closes the window after this many frames
    long long presented = 0;
    bool closed = false;
    std::string savedTo;
};

class FakeDisplay : public IDisplay
{
  public:
    explicit FakeDisplay(FakeWindow& aWindow) : _w(aWindow) {}
    bool Open(const AppOptions&, std::string&) override { return true; }
    bool PumpEvents() override { return _w.closeAfter < 0 || _w.presented < _w.closeAfter; }
    void Present(long long aFrame) override { _w.presented = aFrame; }
    bool SaveScreenshot(const std::string& aPath, std::string&) override
    {
        _w.savedTo = aPath;
        return true;
    }
    void Close() override { _w.closed = true; }
    IInputSource* InputSource() override { return &_w.input; }
    void SetForwardInput(bool aForward) override { _w.input.forward = aForward; }

  private:
    FakeWindow& _w;
};

class AppRun : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Windowed runs on the stand-in display still start SDL audio; keep it off the sound card.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        dir = fs::temp_directory_path() / ("wb-app-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    AppOptions Headless(long long aFrames = -1) const
    {
        AppOptions o;
        o.mode = AppMode::Headless;
        o.frames = aFrames;
        o.dataDir = (dir / "data").string();
        o.logLevel = Severity::Warning;
        return o;
    }

    // A session with presses, a drag, a key, a second finger and a finger still down at the end.
    static void Script(ScriptedInput& aInput)
    {
        aInput.Script().Wait(2).Down({10, 20}).MoveTo({100, 220}, 5).Up().Wait(3).Key(KeyCode::Space);
        aInput.At(4).Finger(1).Tap({300, 400});
        aInput.At(20).Mouse().Down({50, 60}).MoveTo({70, 80}, 4);
        aInput.At(26).Finger(2).Down({200, 300});
    }

    // Records a scripted session of aFrames frames; returns the probe of that run.
    Probe Record(const fs::path& aFile, long long aFrames, std::uint64_t aSeed, float aFrameTime)
    {
        AppOptions o = Headless(aFrames);
        o.seed = aSeed;
        o.seedGiven = true;
        o.fixedDt = aFrameTime;
        o.recordFile = aFile.string();
        Probe probe;
        ScriptedInput input;
        Script(input);
        Application app(o);
        app.OnInit(
            [&input](Application& aApp)
            {
                aApp.SetInputSource(&input);
                return true;
            });
        probe.Install(app);
        EXPECT_EQ(app.Run(), 0);
        return probe;
    }

    fs::path dir;
};

TEST_F(AppRun, ReplayReachesTheRecordedStateWithTheRecordedSeedAndFrameTime)
{
    const fs::path file = dir / "session.txt";
    const Probe recorded = Record(file, 40, 4242, 1.f / 50.f);
    const InputRecording recording = InputRecording::Load(file.string());
    ASSERT_TRUE(recording.error.empty()) << recording.error;
    EXPECT_EQ(recording.header.seed, 4242u);
    EXPECT_FLOAT_EQ(recording.header.frameTime, 1.f / 50.f);
    EXPECT_EQ(recording.frameCount, 40);
    ASSERT_GE(recorded.draws.size(), 5u); // both presses, the Space key's three, a finger tap

    // Another seed and frame time on the command line: the recording's win. No --frames: the run
    // ends with the recording.
    AppOptions o = Headless();
    o.replayFile = file.string();
    o.seed = 1;
    o.seedGiven = true;
    o.fixedDt = 1.f / 30.f;
    Probe replayed;
    Application app(o);
    replayed.Install(app);
    ASSERT_EQ(app.Run(), 0);

    EXPECT_EQ(app.Seed(), 4242u);
    EXPECT_EQ(app.FramesRun(), 40);
    EXPECT_FLOAT_EQ(replayed.lastDelta, 1.f / 50.f);
    EXPECT_EQ(replayed.frames, recorded.frames);
    EXPECT_EQ(replayed.draws, recorded.draws);
    EXPECT_EQ(replayed.heldSum, recorded.heldSum);
    EXPECT_EQ(replayed.nextRandom, recorded.nextRandom);
    EXPECT_EQ(replayed.finalState, recorded.finalState);
    EXPECT_NE(replayed.finalState.find("held"), std::string::npos) << replayed.finalState;
}

TEST_F(AppRun, RecordingFollowsALiveSourceInstalledLater)
{
    const fs::path file = dir / "late.txt";
    AppOptions o = Headless(12);
    o.recordFile = file.string();
    ScriptedInput bot;
    bot.At(6).Tap({5, 5});
    Application app(o);
    // The bot takes over only after a few frames, as an autoplay driver would.
    app.OnInit(
        [&](Application&)
        {
            FrameLoop::AddStage(FrameStage::LateUpdate,
                                [&](float)
                                {
                                    if (Time::FrameCount() == 3) app.SetInputSource(&bot);
                                });
            return true;
        });
    ASSERT_EQ(app.Run(), 0);
    const InputRecording recording = InputRecording::Load(file.string());
    ASSERT_TRUE(recording.error.empty()) << recording.error;
    EXPECT_EQ(recording.frameCount, 12);
    ASSERT_EQ(recording.events.size(), 2u);
    EXPECT_EQ(recording.events[0].event.type, InputEventType::MouseDown);
    EXPECT_EQ(recording.events[0].frame, 6 - 1); // frames count from the first recorded one
}

TEST_F(AppRun, BadReplayFilesAreReportedAndTheRunGoesOnWithoutInput)
{
    struct Case
    {
        const char* name;
        const char* text; // nullptr: no file at all
        const char* where;
        bool anythingPlays;
    } const cases[] = {
        {"missing", nullptr, "missing.txt", false},
        {"bad-header", "not a recording\n", "bad-header.txt:1", false},
        {"bad-line",
         "anvil-input 1 seed=9 frametime=0.02 screen=414x896\n"
         "1 mouse-down 0 10 10\n"
         "2 mouse-teleport 1 2\n"
         "end 30\n",
         "bad-line.txt:3", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / (std::string(c.name) + ".txt");
        if (c.text) std::ofstream(file, std::ios::binary) << c.text;
        AppOptions o = Headless(20);
        o.replayFile = file.string();
        Probe probe;
        Anvil::Test::LogCapture log;
        Application app(o);
        probe.Install(app);
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(app.FramesRun(), 20);
        EXPECT_GE(log.Count(Severity::Error, c.where), 1) << log.Dump();
        EXPECT_EQ(probe.draws.size(), c.anythingPlays ? 1u : 0u);
        // Whatever the part before the bad line pressed is let go when replay stops.
        EXPECT_EQ(probe.finalState.find("held"), std::string::npos) << probe.finalState;
    }
}

TEST_F(AppRun, HeadlessAudioRunsOnTheNullDeviceAndStopsAtExit)
{
    Application app(Headless(30));
    VoiceHandle voice;
    bool nullDevice = false;
    bool playingAtStart = false;
    bool playingAtEnd = true;
    app.OnInit(
        [&](Application&)
        {
            nullDevice =
                Audio::IsStarted() && Audio::Device() && std::string(Audio::Device()->Name()) == "null";
            voice = Audio::Play("Click");
            playingAtStart = Audio::Mixer()->IsPlaying(voice);
            return true;
        });
    app.OnShutdown([&](Application&) { playingAtEnd = Audio::Mixer()->IsPlaying(voice); });
    ASSERT_EQ(app.Run(), 0);
    EXPECT_TRUE(nullDevice);
    EXPECT_TRUE(playingAtStart);
    EXPECT_FALSE(playingAtEnd); // half a second of frames played the click out
    EXPECT_FALSE(Audio::IsStarted());
}

TEST_F(AppRun, WindowedReplayKeepsTheWindowForQuittingButNotForInput)
{
    const fs::path file = dir / "session.txt";
    const Probe recorded = Record(file, 40, 7, 1.f / 60.f);

    AppOptions o = Headless(200);
    o.mode = AppMode::Windowed;
    o.replayFile = file.string();
    o.screenshot = (dir / "last.png").string();
    FakeWindow window;
    // The mouse in the window would press here, and the user closes the window after 40 frames.
    window.input.script.At(3).Tap({1, 1});
    window.closeAfter = 40;
    Probe replayed;
    Application app(o);
    app.SetDisplayFactory([&window](AppMode) { return std::make_unique<FakeDisplay>(window); });
    app.OnInit(
        [](Application&)
        {
            Time::SetTargetFrameRate(0); // no pacing sleeps in a test
            return true;
        });
    replayed.Install(app);
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(app.FramesRun(), 40);
    EXPECT_FALSE(window.input.forward);
    EXPECT_EQ(window.input.polls, 40);
    EXPECT_EQ(window.savedTo, o.screenshot);
    EXPECT_TRUE(window.closed);
    EXPECT_EQ(replayed.frames, recorded.frames);
    EXPECT_EQ(replayed.nextRandom, recorded.nextRandom);
}

TEST_F(AppRun, WindowedRecordingFixesTheFrameTimeSoItCanBeReplayed)
{
    const fs::path file = dir / "window.txt";
    AppOptions o = Headless(10);
    o.mode = AppMode::Windowed;
    o.recordFile = file.string();
    FakeWindow window;
    window.input.script.At(2).Tap({30, 40});
    Application app(o);
    app.SetDisplayFactory([&window](AppMode) { return std::make_unique<FakeDisplay>(window); });
    float frameTime = -1;
    app.OnInit(
        [&](Application&)
        {
            Time::SetTargetFrameRate(0);
            frameTime = Time::FixedFrameTime();
            return true;
        });
    ASSERT_EQ(app.Run(), 0);
    EXPECT_FLOAT_EQ(frameTime, 1.f / 60.f);
    EXPECT_TRUE(window.input.forward); // the window is the live source
    const InputRecording recording = InputRecording::Load(file.string());
    ASSERT_TRUE(recording.error.empty()) << recording.error;
    EXPECT_FLOAT_EQ(recording.header.frameTime, 1.f / 60.f);
    EXPECT_EQ(recording.header.seed, app.Seed());
    EXPECT_EQ(recording.events.size(), 2u) << ReadText(file);
}
} // namespace
