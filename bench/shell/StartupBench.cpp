// Start-up of the game to the first frame of the lobby, in-process: the application's set-up (engine
// context, data directory and preference store, audio, the display when offscreen), every type
// registered, the boot scene, the first sample level loaded and its entities registered, the screens
// made, until the lobby's view is up. The designed waits on the way (0.25 s after the load, the cover's
// fade, 0.25 s before the lobby) are fixed-time frames that run flat out here, so they cost only the
// work of those frames; the frame count is reported. The baseline starts the same application with
// no scene and runs one frame.
//
// The in-process runs after the first find what one process keeps (the baked font, the parsed
// templates) already there. A person's start is a new process: the cold runs start this program anew
// for each measure (a child that runs to the lobby once and reports), on the first start of a data
// directory (the font is baked and its bake kept) and on a later one (the bake is read back), against
// a new process that starts the bare application. "process_ms" is the child's whole life as the parent
// saw it, loading the executable included.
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

#include "bench/support/RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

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

// aDataDir empty: a fresh one.
AppOptions BenchOptions(AppMode aMode, const std::string& aDataDir = {})
{
    AppOptions o;
    o.mode = aMode;
    o.dataDir = aDataDir.empty() ? BenchDataDir() : aDataDir;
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
StartupTimes ToLobby(AppMode aMode, const std::string& aDataDir = {})
{
    constexpr int SteadyFrames = 30;
    auto times = std::make_shared<StartupTimes>();
    Stopwatch clock;
    Application app(BenchOptions(aMode, aDataDir));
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

void BareStart(AppMode aMode, const std::string& aDataDir = {})
{
    AppOptions o = BenchOptions(aMode, aDataDir);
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

// A new process of this program: "--startup-child game|bare MODE DATADIR" runs once and prints
// "total_s frames frame_s" (the bare start prints its total only).
StartupTimes ColdChild(const char* aWhat, AppMode aMode, const std::string& aDataDir, double& aProcessMs)
{
    const std::string command = "/proc/" + std::to_string(::getpid()) + "/exe --startup-child " + aWhat +
                                " " + std::to_string(static_cast<int>(aMode)) + " " + aDataDir;
    StartupTimes times;
    Stopwatch clock;
    FILE* child = popen(command.c_str(), "r");
    if (!child) return times;
    if (std::fscanf(child, "%lf %lld %lf", &times.toLobby, &times.frames, &times.steadyFrame) < 1) times = {};
    pclose(child);
    aProcessMs = clock.Seconds() * 1000.0;
    return times;
}

// Range 0: the mode; range 1: 1 on a later start (the data directory already holds the font's bake).
void BM_ColdStartToLobby(benchmark::State& aState)
{
    const auto mode = static_cast<AppMode>(aState.range(0));
    const bool later = aState.range(1) != 0;
    StartupTimes times;
    double processMs = 0;
    for (auto _ : aState)
    {
        aState.PauseTiming();
        const std::string data = BenchDataDir();
        if (later) ColdChild("game", mode, data, processMs); // the first start, which keeps the bake
        aState.ResumeTiming();
        times = ColdChild("game", mode, data, processMs);
        if (times.frames == 0) aState.SkipWithError("the child start did not reach the lobby");
        aState.SetIterationTime(
            std::max(0.0, times.toLobby - static_cast<double>(times.frames) * times.steadyFrame));
        std::filesystem::remove_all(data);
    }
    aState.counters["frames"] = static_cast<double>(times.frames);
    aState.counters["total_ms"] = times.toLobby * 1000.0;
    aState.counters["process_ms"] = processMs;
    aState.SetLabel(std::string(mode == AppMode::Headless ? "headless" : "offscreen") +
                    (later ? ", later start" : ", first start"));
}
BENCHMARK(BM_ColdStartToLobby)
    ->Args({static_cast<int>(AppMode::Headless), 0})
    ->Args({static_cast<int>(AppMode::Headless), 1})
    ->Args({static_cast<int>(AppMode::Offscreen), 0})
    ->Args({static_cast<int>(AppMode::Offscreen), 1})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Baseline of the cold runs: a new process that starts the bare application and runs one frame.
void BM_ColdBareStart(benchmark::State& aState)
{
    const auto mode = static_cast<AppMode>(aState.range(0));
    double processMs = 0;
    StartupTimes times;
    for (auto _ : aState)
    {
        const std::string data = BenchDataDir();
        times = ColdChild("bare", mode, data, processMs);
        aState.SetIterationTime(times.toLobby);
        std::filesystem::remove_all(data);
    }
    aState.counters["process_ms"] = processMs;
    aState.SetLabel(mode == AppMode::Headless ? "headless" : "offscreen");
}
BENCHMARK(BM_ColdBareStart)
    ->Arg(static_cast<int>(AppMode::Headless))
    ->Arg(static_cast<int>(AppMode::Offscreen))
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

int RunChild(const std::string& aWhat, AppMode aMode, const std::string& aDataDir)
{
    if (aWhat == "bare")
    {
        Stopwatch clock;
        BareStart(aMode, aDataDir);
        std::printf("%.6f 1 0\n", clock.Seconds());
        return 0;
    }
    const StartupTimes times = ToLobby(aMode, aDataDir);
    std::printf("%.6f %lld %.6f\n", times.toLobby, times.frames, times.steadyFrame);
    return times.frames > 0 ? 0 : 1;
}
} // namespace

int main(int aArgc, char** aArgv)
{
    if (aArgc == 5 && std::strcmp(aArgv[1], "--startup-child") == 0)
        return RunChild(aArgv[2], static_cast<AppMode>(std::atoi(aArgv[3])), aArgv[4]);
    benchmark::Initialize(&aArgc, aArgv);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* mode : {"1", "2"})
        for (const char* start : {"0", "1"})
        {
            const std::string name =
                std::string("BM_ColdStartToLobby/") + mode + "/" + start + "/iterations:5/manual_time";
            const std::string bare = std::string("BM_ColdBareStart/") + mode + "/iterations:5/manual_time";
            if (reporter.Time(name) > 0)
                std::printf(
                    "new process to the lobby, %s, %s start: %.1f ms beyond the designed waits, %.1fx "
                    "the bare application's start (%.1f ms)\n",
                    mode[0] == '1' ? "offscreen" : "headless", start[0] == '1' ? "later" : "first",
                    reporter.Time(name), reporter.Ratio(name, bare), reporter.Time(bare));
        }
    benchmark::Shutdown();
    return 0;
}
