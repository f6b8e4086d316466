#include "platform/app/Application.h"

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
    if (gCurrent == this) gCurrent = nullptr;
}

Application* Application::Current()
{
    return gCurrent;
}

void Application::Quit(int aExitCode)
{
    _quit = true;
    _exitCode = aExitCode;
}

void Application::SetInputSource(IInputSource* aSource)
{
    _input.SetLiveSource(aSource ? aSource : (_display ? _display->InputSource() : nullptr));
}

bool Application::Start()
{
    Log::SetMinSeverity(_options.logLevel);
    Time::Reset();
    _framesRun = 0;

    _dataDir = ResolveDataDir(_options.dataDir);
    std::string error;
    if (!EnsureDirectory(_dataDir, error))
    {
        Log::Error("App ► " + error);
        return false;
    }
    Prefs::Open(_dataDir);

    // Headless and offscreen runs go as fast as they can on a fixed frame time.
    _seed = _options.seedGiven
                ? _options.seed
                : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    float frameTime = _options.fixedDt;
    if (frameTime <= 0 && _options.mode != AppMode::Windowed) frameTime = 1.f / 60.f;
    _frameLimit = _options.frames;
    // A replay only reproduces the session with the seed and the frame time it was recorded with.
    if (!_options.replayFile.empty() && _input.OpenReplay(_options.replayFile))
    {
        const RecordingHeader& header = _input.Replay()->Header();
        if (_options.seedGiven && _options.seed != header.seed)
            Log::Info("App ► the replay's seed " + std::to_string(header.seed) + " replaces --seed");
        _seed = header.seed;
        frameTime = header.frameTime;
        if (_frameLimit < 0 && _options.seconds < 0 && _options.mode != AppMode::Windowed)
            _frameLimit = _input.Replay()->Recording().Length();
    }
    if (!_options.recordFile.empty())
    {
        // A measured frame time could not be replayed step for step.
        if (frameTime <= 0) frameTime = 1.f / 60.f;
        _input.StartRecording(_options.recordFile, _seed, frameTime);
    }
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
            _display.reset();
            return false;
        }
        IDisplay* display = _display.get();
        _input.SetWindowSource(display->InputSource(),
                               [display](bool aForward) { display->SetForwardInput(aForward); });
        if (!_input.LiveSource()) _input.SetLiveSource(display->InputSource());
    }
    RenderStages::Install(_display != nullptr);

    for (auto& hook : _init)
        if (!hook(*this))
        {
            Log::Error("App ► start-up failed");
            return false;
        }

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
        if (_display && !_display->PumpEvents()) break;
        const double now = clock.Seconds();
        const float real = static_cast<float>(now - last);
        last = now;
        FrameLoop::RunFrame(real);
        ++_framesRun;
        if (_display) _display->Present(_framesRun);
        if (_frameLimit >= 0 && _framesRun >= _frameLimit) break;
        if (_options.seconds >= 0 && Time::TimeSinceStart() + 1e-9 >= _options.seconds) break;
        if (_options.mode == AppMode::Windowed && Time::TargetFrameRate() > 0)
        {
            // Vsync usually spent the frame's time in the swap already; the sleep covers drivers without it.
            const double target = 1.0 / Time::TargetFrameRate();
            const double spent = clock.Seconds() - now;
            if (spent < target) std::this_thread::sleep_for(std::chrono::duration<double>(target - spent));
        }
    }
}

int Application::Stop()
{
    if (_display && !_options.screenshot.empty())
    {
        std::string error;
        if (!_display->SaveScreenshot(_options.screenshot, error))
        {
            Log::Error("App ► cannot write the screenshot " + _options.screenshot + ": " + error);
            if (_exitCode == 0) _exitCode = 1;
        }
    }
    for (auto it = _shutdown.rbegin(); it != _shutdown.rend(); ++it)
        (*it)(*this);
    RenderStages::Uninstall();
    _input.Close();
    Audio::Shutdown();
    if (!Prefs::Close() && _exitCode == 0) Log::Error("App ► the preferences could not be saved");
    SceneManager::Shutdown();
    for (auto it = _exit.rbegin(); it != _exit.rend(); ++it)
        (*it)(*this);
    FrameLoop::ClearStages();
    Input::Reset();
    if (_display)
    {
        _display->Close();
        _display.reset();
    }
#ifdef WORKBENCH_LEAK_CHECK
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
    if (!Start())
    {
        _exitCode = 1;
        Stop();
        return 1;
    }
    Loop();
    return Stop();
}
} // namespace Anvil
