// Engine logic of every tool's gameplay frames, headless: each tool's practice scene played by its bot
// (the autoplayer as the input source, as `workbench --scene PracticeSaw --autoplay` plays it) for a
// fixed number of frames at 1/60 s; the assembly and finishing tools in the game itself (Level01's
// first order from the boot scene). Each frame is timed without its render stage (the null renderer)
// and without the bots' own time (shown apart); a frame counts for a tool while that tool's bot has
// the frame. Reported per tool: the median, p99 and
// max of those frames against the median frame of an empty scene in the same run (target: a median of
// at most 0.2 ms of engine logic).
//   bench_tool_frames                  (prints the table after the benchmark's own lines)
//   bench_tool_frames --benchmark_filter=PracticeSaw
#include "bench/support/TimedBots.h"
#include "bench/tools/PracticeBenchSupport.h"
#include "platform/base/Log.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
using namespace Anvil;
using namespace Workbench::Bench;

constexpr int kWidth = 414, kHeight = 896;

// A scene, how long it is played and the bots whose frames it reports.
struct ToolRun
{
    const char* scene; // empty: the empty scene (the baseline)
    int frames;
    std::vector<const char*> bots;
};

const std::vector<ToolRun>& Runs()
{
    static const std::vector<ToolRun> runs = {
        {"", 1200, {}},
        {"PracticeSaw", 1200, {"saw"}},
        {"PracticeJigSaw", 2400, {"jigsaw"}},
        {"PracticeDrill", 1500, {"drill"}},
        {"PracticeKern", 1200, {"punch"}},
        {"PracticeRuler", 1500, {"ruler"}},
        {"PracticeBender", 900, {"bend"}},
        {"PracticeWeld", 1500, {"weld"}},
        {"PracticeBrush", 3000, {"brush"}},
        {"Boot", 2400, {"assembly", "finish"}},
    };
    return runs;
}

// Microseconds of each frame, by the bot that had it ("" when none did).
struct Samples
{
    std::vector<double> logic; // the frame without its render stage and the bots' own time
    std::vector<double> bots;  // what the bots took reading the screen and moving the finger
};
using FrameTimes = std::map<std::string, Samples>;

struct Spread
{
    std::size_t frames = 0;
    double median = 0, p99 = 0, max = 0;
};

Spread SpreadOf(std::vector<double> aTimes)
{
    Spread s;
    s.frames = aTimes.size();
    if (aTimes.empty()) return s;
    std::sort(aTimes.begin(), aTimes.end());
    s.median = aTimes[aTimes.size() / 2];
    s.p99 = aTimes[std::min(aTimes.size() - 1, aTimes.size() * 99 / 100)];
    s.max = aTimes.back();
    return s;
}

// Plays aRun once; false (with aError) when its scene did not load.
bool Play(const ToolRun& aRun, FrameTimes& aTimes, std::string& aError)
{
    using Clock = std::chrono::steady_clock;
    TimedBots bots;
    RenderClock render;
    Log::SetMinSeverity(Severity::Warning);
    if (!StartRun(aRun.scene, bots, kWidth, kHeight, &render))
    {
        aError = std::string("the ") + aRun.scene + " scene did not load";
        EndRun();
        return false;
    }
    for (int i = 0; i < aRun.frames; ++i)
    {
        render.seconds = bots.seconds = 0.0;
        const Clock::time_point start = Clock::now();
        FrameLoop::RunFrame(Frame);
        const double seconds =
            std::chrono::duration<double>(Clock::now() - start).count() - render.seconds - bots.seconds;
        Samples& samples = aTimes[bots.ActiveName()];
        samples.logic.push_back(seconds * 1e6);
        samples.bots.push_back(bots.seconds * 1e6);
    }
    EndRun();
    return true;
}

void BM_ToolFrames(benchmark::State& aState, const ToolRun& aRun, FrameTimes& aTimes)
{
    for (auto _ : aState)
    {
        aTimes.clear();
        std::string error;
        if (!Play(aRun, aTimes, error))
        {
            aState.SkipWithError(error.c_str());
            return;
        }
    }
    const std::vector<const char*> all = {""};
    for (const char* bot : aRun.bots.empty() ? all : aRun.bots)
    {
        const Spread s = SpreadOf(aTimes[bot].logic);
        const std::string name = *bot ? bot : "empty";
        aState.counters[name + "_median_us"] = s.median;
        aState.counters[name + "_frames"] = double(s.frames);
    }
}
} // namespace

int main(int aArgc, char** aArgv)
{
    benchmark::Initialize(&aArgc, aArgv);
    std::vector<FrameTimes> times(Runs().size());
    for (std::size_t i = 0; i < Runs().size(); ++i)
    {
        const ToolRun& run = Runs()[i];
        benchmark::RegisterBenchmark(*run.scene ? run.scene : "Empty", BM_ToolFrames, std::cref(run),
                                     std::ref(times[i]))
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    // The baseline: an empty scene's frame with the same stages and the bots idle.
    const Spread empty = SpreadOf(times[0][""].logic);
    std::printf("\nengine logic a frame, headless, fixed 1/60 s (render stage excluded); "
                "empty scene: median %.1f us\n",
                empty.median);
    std::printf("  %-10s %-15s %7s %10s %10s %10s %9s %8s\n", "tool", "scene", "frames", "median us",
                "p99 us", "max us", "x empty", "bot us");
    for (std::size_t i = 1; i < Runs().size(); ++i)
        for (const char* bot : Runs()[i].bots)
        {
            const Spread s = SpreadOf(times[i][bot].logic);
            if (s.frames == 0)
            {
                std::printf("  %-10s %-15s %7s\n", bot, Runs()[i].scene, "none");
                continue;
            }
            std::printf("  %-10s %-15s %7zu %10.1f %10.1f %10.1f %9.1f %8.1f\n", bot, Runs()[i].scene,
                        s.frames, s.median, s.p99, s.max, empty.median > 0 ? s.median / empty.median : 0.0,
                        SpreadOf(times[i][bot].bots).median);
        }
    std::printf("target: a median of at most 200 us of engine logic per tool\n");
    benchmark::Shutdown();
    return 0;
}
