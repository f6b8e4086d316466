/*
 * Runs the application from start-up to exit code. Start checks the options, opens the display and
 * the stores, registers the frame stages, then runs the init hooks and the scene loader. Loop
 * repeats pumping events, running a frame and presenting it until a quit or a limit. Stop takes
 * everything down in a fixed order and also runs after a failed Start, so its steps must cope with
 * parts that were never started.
 */
#include "platform/app/Application.h"

#include "platform/app/AppEvents.h"
#include "platform/app/FrameHash.h"
#include "platform/app/RenderStages.h"
#include "platform/audio/Audio.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Stopwatch.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/UIFont.h"

#include <chrono>
#include <thread>

namespace Anvil
{
namespace
{
Application* gCurrent = nullptr;
}

Application::Application(AppOptions aOptions) : _options(std::move(aOptions))
{
    gCurrent = this;
}

Application::~Application()
{
    // A newer Application may have taken over the pointer, so only the one it still points to
    // clears it.
    if (gCurrent == this) gCurrent = nullptr;
}

Application* Application::Current()
{
    return gCurrent;
}

void Application::Quit(int aExitCode)
{
    // This only sets the flag and the code; Loop leaves at its next check, and a later call
    // replaces the exit code.
    _quit = true;
    _exitCode = aExitCode;
}

void Application::SetInputSource(IInputSource* aSource)
{
    // Null means going back to the display's own source, or to none while no display is open.
    _input.SetLiveSource(aSource ? aSource : (_display ? _display->InputSource() : nullptr));
}

void Application::RefuseCommandLine(const std::string& aError)
{
    Log::Error("App ► " + aError);
    Quit(BadCommandLineExitCode);
}

void Application::AutoplayFinished()
{
    Log::Info("App ► autoplay finished after " + std::to_string(_framesRun) + " frames");
    Quit(0);
}

void Application::SetPaused(bool aPaused)
{
    // Loop calls this every frame, so listeners are told only about changes.
    if (aPaused == _paused) return;
    _paused = aPaused;
    AppEvents::EventPause().Raise(aPaused);
}

void Application::OpenDataDir()
{
    // The store makes the directory; when it cannot, it runs in memory and says so once.
    _dataDir = ResolveDataDir(_options.dataDir);
    Prefs::Open(_dataDir);
    // An empty _dataDir marks a run that keeps nothing on disk, which also leaves the font cache
    // folder unset below.
    if (Prefs::IsMemoryOnly()) _dataDir.clear();
    // The font's bake is most of a cold start; kept beside the progress, later starts read it.
    if (!_dataDir.empty()) UIFont::SetCacheFolder(_dataDir);
}

bool Application::Start()
{
    Log::SetMinSeverity(_options.logLevel);
    Time::Reset();
    _framesRun = 0;
    _paused = false;
    std::string error;

    // Whatever can refuse the run does so before anything is written.
    if (!_options.autoplay.empty() && !_autoplayClaimed)
    {
        // A replay file is accepted without a limit because its length becomes the frame limit
        // further down.
        if (_options.mode != AppMode::Windowed && _options.frames < 0 && _options.seconds < 0 &&
            _options.replayFile.empty())
        {
            Log::Error("App ► --autoplay: this build has no autoplay bot, and without --frames or --seconds "
                       "the run would never end");
            return false;
        }
        Log::Warning("App ► --autoplay: this build has no autoplay bot; the option does nothing");
    }
    if (!_options.replayFile.empty() && !_input.OpenReplay(_options.replayFile, error))
    {
        Log::Error("App ► cannot replay " + error);
        return false;
    }
    if (_input.Replaying())
    {
        // The recorded pointer positions mean the same places only on a screen of the recorded size.
        const RecordingHeader& header = _input.Replay()->Header();
        if (header.screenWidth != _options.windowWidth || header.screenHeight != _options.windowHeight)
            Log::Info("App ► the replay's screen " + std::to_string(header.screenWidth) + "x" +
                      std::to_string(header.screenHeight) + " replaces the window size " +
                      std::to_string(_options.windowWidth) + "x" + std::to_string(_options.windowHeight));
        // The size is replaced before the display opens, so the window or offscreen picture is
        // created at the recorded size.
        _options.windowWidth = header.screenWidth;
        _options.windowHeight = header.screenHeight;
    }
    if (_options.mode != AppMode::Headless)
    {
        if (_displayFactory) _display = _displayFactory(_options.mode);
        if (!_display)
        {
            Log::Error("App ► no display is available in this build; run with --headless");
            return false;
        }
        if (!_display->Open(_options, error))
        {
            Log::Error("App ► cannot open the display: " + error);
            // A display that failed to open is dropped, so Stop neither takes a screenshot from it
            // nor closes it.
            _display.reset();
            return false;
        }
    }

    OpenDataDir();

    // Headless and offscreen runs go as fast as they can on a fixed frame time.
    _seed = _options.seedGiven
                ? _options.seed
                : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    float frameTime = _options.fixedDt;
    // A windowed run without a fixed step keeps a value of 0 or less and is timed by the clock.
    if (frameTime <= 0 && _options.mode != AppMode::Windowed) frameTime = 1.f / 60.f;
    _frameLimit = _options.frames;
    // A replay only reproduces the session with the seed and the frame time it was recorded with.
    if (_input.Replaying())
    {
        const RecordingHeader& header = _input.Replay()->Header();
        if (_options.seedGiven && _options.seed != header.seed)
            Log::Info("App ► the replay's seed " + std::to_string(header.seed) + " replaces --seed");
        _seed = header.seed;
        frameTime = header.frameTime;
        // The recording's length is the default limit only outside windowed mode and without
        // --frames or --seconds. A headless replay of 600 frames then ends after frame 600, while
        // a windowed one stays open.
        if (_frameLimit < 0 && _options.seconds < 0 && _options.mode != AppMode::Windowed)
            _frameLimit = _input.Replay()->Recording().Length();
    }
    if (!_options.recordFile.empty())
    {
        // A measured frame time could not be replayed step for step.
        if (frameTime <= 0) frameTime = 1.f / 60.f;
        // Recording starts once the seed and frame time are final, so recording during a replay
        // stores the replay's values and not those of the command line.
        _input.StartRecording(_options.recordFile, _seed, frameTime);
    }
    // Seeding comes before the hooks and the first scene, so random numbers they draw follow from
    // the seed.
    Random::Seed(_seed);
    Time::SetFixedFrameTime(frameTime);

    Input::SetSource(&_input);
    FrameLoop::AddStage(
        FrameStage::Input, [](float) { Input::Update(Time::FrameCount()); }, "input");

    AudioSettings audio;
    audio.headless = _options.mode != AppMode::Windowed;
    Audio::Start(audio);
    FrameLoop::AddStage(
        FrameStage::EndOfFrame, [](float) { Audio::Update(Time::UnscaledDeltaTime()); }, "audio");

    if (IDisplay* display = _display.get())
    {
        // The lambda holds a plain pointer to the display; Stop calls _input.Close(), which drops
        // it, before the display is destroyed.
        _input.SetWindowSource(display->InputSource(),
                               [display](bool aForward) { display->SetForwardInput(aForward); });
        // A source installed before Start, such as a bot, is kept.
        if (!_input.LiveSource()) _input.SetLiveSource(display->InputSource());
    }
    RenderStages::Install(_display != nullptr);

    // Hooks run in the order they were added, and the first failure ends start-up. A hook that
    // calls Quit makes Start return true, so Loop runs no frame and Stop returns the code given to
    // Quit.
    for (auto& hook : _init)
        if (!hook(*this))
        {
            Log::Error("App ► start-up failed");
            return false;
        }
        else if (_quit)
            return true; // refused or ended during start-up: no frame runs

    const std::string scene = _options.scene.empty() ? BootScene() : _options.scene;
    if (!_sceneLoader)
    {
        Log::Info("App ► no scene loader is installed; the run starts without the scene \"" + scene + "\"");
        return true;
    }
    if (!_sceneLoader(*this, scene))
    {
        Log::Error("App ► cannot load the first scene \"" + scene + "\"");
        return false;
    }
    return true;
}

void Application::Loop()
{
    Stopwatch clock;
    double last = clock.Seconds();
    while (!_quit)
    {
        if (_display)
        {
            if (!_display->PumpEvents()) break;
            SetPaused(_display->Paused());
            // A pause listener may have ended the run.
            if (_quit) break;
        }
        const double now = clock.Seconds();
        // Time is measured from one frame's start to the next, so presenting and sleeping count
        // towards the following frame.
        const float real = static_cast<float>(now - last);
        last = now;
        FrameLoop::RunFrame(real);
        ++_framesRun;
        if (_display) _display->Present(_framesRun);
        if (AppEvents::QuitRequested()) break;
        // Limits are tested after the frame has run and been presented; a limit of 3 ends the run
        // after the third frame.
        if (_frameLimit >= 0 && _framesRun >= _frameLimit) break;
        // Unscaled: a game at time scale 0 (paused, waiting for a tap) still ends.
        if (_options.seconds >= 0 && Time::UnscaledTime() + 1e-9 >= _options.seconds) break;
        if (_options.mode == AppMode::Windowed && Time::TargetFrameRate() > 0)
        {
            // Vsync usually spent the frame's time in the swap already; the sleep covers drivers without it.
            const double target = 1.0 / Time::TargetFrameRate();
            // At a target of 50 frames a second each frame has 20 ms; if 12 ms are spent, the
            // thread sleeps for the other 8.
            const double spent = clock.Seconds() - now;
            if (spent < target) std::this_thread::sleep_for(std::chrono::duration<double>(target - spent));
        }
    }
}

int Application::Stop()
{
    // The hash and the screenshot come first because they need the scenes and the display that the
    // steps below release.
    if (_options.frameHash && _framesRun > 0)
        Log::Info("App ► frame hash " + FrameHash::Text(FrameHash::OfLoadedScenes()) + " after " +
                  std::to_string(_framesRun) + " frames");
    if (_display && !_options.screenshot.empty() && _framesRun > 0)
    {
        std::string error;
        if (!_display->SaveScreenshot(_options.screenshot, error))
        {
            Log::Error("App ► cannot write the screenshot " + _options.screenshot + ": " + error);
            // An exit code that is already set is kept, so the first reason for ending is the one
            // returned.
            if (_exitCode == 0) _exitCode = 1;
        }
    }
    AppEvents::EventQuit().Raise();
    // Both hook lists run in reverse, so what was added last goes first. The _shutdown hooks still
    // have the scenes and the preference store, while the _exit hooks run after both are closed.
    for (auto it = _shutdown.rbegin(); it != _shutdown.rend(); ++it)
        (*it)(*this);
    RenderStages::Uninstall();
    _input.Close();
    Audio::Shutdown();
    // A store kept in memory said so when it was made.
    const bool memoryOnly = Prefs::IsMemoryOnly();
    // The failed save is logged only for a store that was meant to reach the disk and a run with
    // no earlier error; it does not change the exit code.
    if (!Prefs::Close() && !memoryOnly && _exitCode == 0)
        Log::Error("App ► the preferences could not be saved");
    SceneManager::Shutdown();
    for (auto it = _exit.rbegin(); it != _exit.rend(); ++it)
        (*it)(*this);
    FrameLoop::ClearStages();
    Input::Reset();
    // The display closes after the scenes and the exit hooks, so it outlasts whatever they still
    // release.
    if (_display)
    {
        _display->Close();
        _display.reset();
    }
#ifdef WORKBENCH_LEAK_CHECK
    // The count is taken after the whole teardown, so an object found here outlived its scene and
    // the exit hooks. Each is logged by name, and code 3 is returned if nothing else failed.
    const auto alive = Object::LiveObjects();
    if (!alive.empty())
    {
        for (const Object* o : alive)
            Log::Error("App ► still alive at exit: " +
                       (o->GetName().empty() ? std::string("<unnamed>") : o->GetName()));
        if (_exitCode == 0) _exitCode = 3;
    }
#endif
    return _exitCode;
}

int Application::Run()
{
    // Stop follows on both paths, so the quit event and the shutdown hooks also run after a failed
    // start.
    if (!Start())
    {
        // A refusal during start-up keeps its own exit code.
        if (_exitCode == 0) _exitCode = 1;
        return Stop();
    }
    Loop();
    return Stop();
}
} // namespace Anvil
