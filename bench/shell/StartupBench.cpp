// Start-up of the game to the first frame of the lobby, in-process: the application's set-up (engine
// context, data directory and preference store, audio, the display when offscreen), every type
// registered, the boot scene, the first sample level loaded and its entities registered, the screens
// made, until the lobby's view is up. The designed waits on the way (0.25 s after the load, the cover's
// fade, 0.25 s before the lobby) are fixed-time frames that run flat out here, so they cost only the
// work of those frames; the frame count is reported. The baseline starts the same application with
// no scene and runs one frame.
//   bench_startup --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/GameModules.h"
#include "platform/app/Application.h"
#include "platform/app/SdlDisplay.h"
#include "platform/base/Log.h"
#include "platform/base/Stopwatch.h"
#include "platform/scene/FrameLoop.h"
#include "platform/time/Time.h"
#include "shell/menu/Menu.h"
#include "ui/lobby/LobbyController.h"
#include "ui/lobby/LobbyView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace
{
using namespace Anvil;

std::string BenchDataDir()
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("wb-bench-startup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

AppOptions BenchOptions(AppMode aMode)
{
    AppOptions o;
    o.mode = aMode;
    o.dataDir = BenchDataDir();
    o.seed = 3;
    o.seedGiven = true;
    o.logLevel = Severity::Error;
    o.frames = 2000; // a bound, never reached
    return o;
}

struct StartupTimes
{
    double toLobby = 0;     // seconds from constructing the application to the end of the lobby's first frame
    long long frames = 0;   // frames run until then
    double steadyFrame = 0; // seconds a frame of the lobby costs once it is up
};

// Runs the game until the lobby's view is up, then 30 frames more to learn what a plain frame costs.
StartupTimes ToLobby(AppMode aMode)
{
    constexpr int SteadyFrames = 30;
    auto times = std::make_shared<StartupTimes>();
    Stopwatch clock;
    Application app(BenchOptions(aMode));
    app.SetDisplayFactory(&SdlDisplay::Make);
    Workbench::InstallGameModules(app);
    app.OnInit(
        [times, &clock](Application& aApp)
        {
            auto lobbyAt = std::make_shared<double>(-1.0);
            FrameLoop::AddStage(
                FrameStage::EndOfFrame,
                [&aApp, &clock, times, lobbyAt](float)
                {
                    if (*lobbyAt < 0)
                    {
                        auto* lobby = Kiln::MenuController<Kiln::LobbyController>();
                        if (!lobby || !lobby->View() || !lobby->View()->GetGameObject().ActiveInHierarchy())
                            return;
                        *lobbyAt = clock.Seconds();
                        times->frames = aApp.FramesRun() + 1;
                        times->toLobby = *lobbyAt;
                    }
                    else if (aApp.FramesRun() + 1 == times->frames + SteadyFrames)
                    {
                        times->steadyFrame = (clock.Seconds() - *lobbyAt) / SteadyFrames;
                        aApp.Quit(0);
                    }
                },
                "bench");
            return true;
        });
    app.Run();
    return *times;
}

void BareStart(AppMode aMode)
{
    AppOptions o = BenchOptions(aMode);
    o.frames = 1;
    Application app(o);
    app.SetDisplayFactory(&SdlDisplay::Make);
    app.Run();
}

// The time reported leaves out what the frames cost as frames (the designed waits are such frames):
// the start-up work is the time to the lobby less its frames at the lobby's own frame cost.
void BM_StartupToLobby(benchmark::State& aState)
{
    const auto mode = static_cast<AppMode>(aState.range(0));
    StartupTimes times;
    for (auto _ : aState)
    {
        times = ToLobby(mode);
        aState.SetIterationTime(
            std::max(0.0, times.toLobby - static_cast<double>(times.frames) * times.steadyFrame));
    }
    aState.counters["frames"] = static_cast<double>(times.frames);
    aState.counters["total_ms"] = times.toLobby * 1000.0;
    aState.counters["frame_ms"] = times.steadyFrame * 1000.0;
    aState.SetLabel(mode == AppMode::Headless ? "headless" : "offscreen");
}
BENCHMARK(BM_StartupToLobby)
    ->Arg(static_cast<int>(AppMode::Headless))
    ->Arg(static_cast<int>(AppMode::Offscreen))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Baseline: the same application with no game, one frame.
void BM_BareApplicationStart(benchmark::State& aState)
{
    const auto mode = static_cast<AppMode>(aState.range(0));
    for (auto _ : aState)
        BareStart(mode);
    aState.SetLabel(mode == AppMode::Headless ? "headless" : "offscreen");
}
BENCHMARK(BM_BareApplicationStart)
    ->Arg(static_cast<int>(AppMode::Headless))
    ->Arg(static_cast<int>(AppMode::Offscreen))
    ->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
