// The application's wiring without a GPU: input recording and replay, audio, and a windowed run on a
// stand-in display.
#include "platform/app/Application.h"
#include "platform/app/AppEvents.h"
#include "platform/audio/Audio.h"
#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecording.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/Prefs.h"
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
    long long closeAfter = -1;      // the user closes the window after this many frames
    std::vector<bool> pausedBefore; // what the display reports before frame i + 1 (then the last)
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
    bool Paused() const override
    {
        if (_w.pausedBefore.empty()) return false;
        const auto i = static_cast<std::size_t>(_w.presented);
        return i < _w.pausedBefore.size() ? _w.pausedBefore[i] : _w.pausedBefore.back();
    }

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

TEST_F(AppRun, AReplayThatCannotBeReadFailsTheRunBeforeAnyFrame)
{
    struct Case
    {
        const char* name;
        const char* text; // nullptr: no file at all
        const char* where;
    } const cases[] = {
        {"missing", nullptr, "missing.txt: cannot open"},
        {"bad-header", "not a recording\n", "bad-header.txt:1"},
        {"bad-line",
         "anvil-input 1 seed=9 frametime=0.02 screen=414x896\n"
         "1 mouse-down 0 10 10\n"
         "2 mouse-teleport 1 2\n"
         "end 30\n",
         "bad-line.txt:3"},
        {"no-frames", "anvil-input 1 seed=9 frametime=0.02 screen=414x896\n",
         "no-frames.txt: the recording holds no frames"},
        {"nan-frame-time", "anvil-input 1 seed=9 frametime=nan screen=414x896\n1 key-down Space\n",
         "nan-frame-time.txt:1"},
        {"tiny-frame-time", "anvil-input 1 seed=9 frametime=1e-40 screen=414x896\n1 key-down Space\n",
         "tiny-frame-time.txt:1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / (std::string(c.name) + ".txt");
        if (c.text) std::ofstream(file, std::ios::binary) << c.text;
        // Without a limit of its own such a run used to go on for ever.
        AppOptions o = Headless();
        o.replayFile = file.string();
        Probe probe;
        Anvil::Test::LogCapture log;
        Application app(o);
        bool initialised = false;
        app.OnInit(
            [&](Application&)
            {
                initialised = true;
                return true;
            });
        probe.Install(app);
        EXPECT_EQ(app.Run(), 1);
        EXPECT_EQ(app.FramesRun(), 0);
        EXPECT_FALSE(initialised);
        EXPECT_EQ(log.Count(Severity::Error, c.where), 1) << log.Dump();
        EXPECT_EQ(log.Count(Severity::Warning), 1) << "one line says it all:\n" << log.Dump();
        EXPECT_FALSE(fs::exists(o.dataDir)) << "nothing is written before the run is refused";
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

TEST_F(AppRun, TheGameCanRefuseItsCommandLineBeforeAnyFrame)
{
    // The shell knows the length of its level list only once it loaded; it refuses from there.
    for (const bool fromSceneLoad : {false, true})
    {
        SCOPED_TRACE(fromSceneLoad ? "while the first scene loads" : "in an initialiser");
        AppOptions o = Headless(30);
        o.level = 999999;
        Anvil::Test::LogCapture log;
        Application app(o);
        const auto refuse = [](Application& aApp)
        { aApp.RefuseCommandLine("--level 999999: there are 5 levels (1 to 5)"); };
        bool laterInit = false;
        if (!fromSceneLoad)
            app.OnInit(
                [&](Application& aApp)
                {
                    refuse(aApp);
                    return true;
                });
        app.OnInit(
            [&](Application&)
            {
                laterInit = true;
                return true;
            });
        app.SetSceneLoader(
            [&](Application& aApp, const std::string&)
            {
                if (fromSceneLoad) refuse(aApp);
                return true;
            });
        EXPECT_EQ(app.Run(), BadCommandLineExitCode);
        EXPECT_EQ(app.FramesRun(), 0);
        EXPECT_EQ(laterInit, fromSceneLoad);
        EXPECT_EQ(log.Count(Severity::Warning), 1) << log.Dump();
        EXPECT_EQ(log.Count(Severity::Error, "--level 999999: there are 5 levels"), 1) << log.Dump();
    }
}

TEST_F(AppRun, AutoplayEndsTheRunWhenItFinishesAndAnUnclaimedOneCannotKeepAHeadlessRunGoing)
{
    {
        AppOptions o = Headless();
        o.autoplay = "perfect";
        Application app(o);
        app.ClaimAutoplay();
        app.OnInit(
            [&](Application&)
            {
                FrameLoop::AddStage(FrameStage::LateUpdate,
                                    [&](float)
                                    {
                                        if (Time::FrameCount() == 12) app.AutoplayFinished();
                                    });
                return true;
            });
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(app.FramesRun(), 12);
    }
    {
        AppOptions o = Headless();
        o.autoplay = "sloppy";
        o.dataDir = (dir / "refused").string();
        Anvil::Test::LogCapture log;
        Application app(o);
        EXPECT_EQ(app.Run(), 1);
        EXPECT_EQ(app.FramesRun(), 0);
        EXPECT_EQ(log.Count(Severity::Error, "never end"), 1) << log.Dump();
        EXPECT_EQ(log.Count(Severity::Warning), 1) << log.Dump();
        EXPECT_FALSE(fs::exists(o.dataDir)) << "refused before anything is written";
    }
    {
        // With a limit of its own the run goes on; the option is said to do nothing.
        AppOptions o = Headless(5);
        o.autoplay = "perfect";
        Anvil::Test::LogCapture log;
        Application app(o);
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(app.FramesRun(), 5);
        EXPECT_EQ(log.Count(Severity::Warning, "no autoplay bot"), 1) << log.Dump();
    }
}

TEST_F(AppRun, SecondsCountEvenWhileTheGameIsPausedAtTimeScaleZero)
{
    AppOptions o = Headless();
    o.seconds = 0.5;
    o.fixedDt = 0.1f;
    Application app(o);
    app.OnInit(
        [](Application&)
        {
            Time::SetTimeScale(0.f); // the stars screen waits for a tap like this
            return true;
        });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.FramesRun(), 5);
    Time::SetTimeScale(1.f);
}

TEST_F(AppRun, ADataDirectoryThatCannotBeMadeLeavesTheGameRunningWithoutSaving)
{
    std::ofstream(dir / "plain-file") << "x";
    AppOptions o = Headless(10);
    o.dataDir = (dir / "plain-file" / "data").string();
    Anvil::Test::LogCapture log;
    Application app(o);
    bool memoryOnly = false;
    std::string dataDir = "unset";
    app.OnInit(
        [&](Application& aApp)
        {
            memoryOnly = Prefs::IsMemoryOnly();
            dataDir = aApp.DataDir();
            Prefs::SetInt("levelIndex", 3);
            return true;
        });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.FramesRun(), 10);
    EXPECT_TRUE(memoryOnly);
    EXPECT_EQ(dataDir, "") << "nothing else may write there either";
    EXPECT_EQ(log.Count(Severity::Warning), 1) << log.Dump();
    EXPECT_EQ(log.Count(Severity::Warning, "will not be saved"), 1) << log.Dump();
}

TEST_F(AppRun, ThePauseNoticeIsRaisedOncePerChangeBeforeTheFrame)
{
    AppOptions o = Headless(8);
    o.mode = AppMode::Windowed;
    FakeWindow window;
    // Minimised before frames 3 and 4, back for 5, in the background from 7 on.
    window.pausedBefore = {false, false, true, true, false, false, true};
    Application app(o);
    app.SetDisplayFactory([&window](AppMode) { return std::make_unique<FakeDisplay>(window); });
    std::vector<std::pair<long long, bool>> heard;
    // Subscribed once the run's engine context is the current one.
    app.OnInit(
        [&](Application&)
        {
            AppEvents::EventPause().Subscribe([&](bool aPaused)
                                              { heard.emplace_back(Time::FrameCount(), aPaused); });
            return true;
        });
    app.OnInit(
        [](Application&)
        {
            Time::SetTargetFrameRate(0);
            return true;
        });
    ASSERT_EQ(app.Run(), 0);
    // Raised before the frame runs: the frame count is still the previous frame's.
    const std::vector<std::pair<long long, bool>> expected = {{2, true}, {4, false}, {6, true}};
    EXPECT_EQ(heard, expected);
    EXPECT_TRUE(app.Paused());

    // The notice set by hand (a platform without a display) behaves the same.
    Application other(Headless(1));
    int raised = 0;
    AppEvents::EventPause().Subscribe([&](bool) { ++raised; });
    other.SetPaused(false);
    other.SetPaused(true);
    other.SetPaused(true);
    other.SetPaused(false);
    EXPECT_EQ(raised, 2);
}
} // namespace
