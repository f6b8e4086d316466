// Offscreen frame time at 414x896 with the drill's chips and sparks at their busiest: the practice
// drill scene with the finger held down, the bit at the bottom of its hole in the steel bar (chips
// every 0.1 to 0.3 s, each living 3 s, sparks flying), against a frame of the same loop that only
// clears and reads back the framebuffer. Each iteration is a whole frame plus a read-back that waits
// for the rasteriser; the median of the frames is reported beside the mean.
//   bench_drill --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/support/OffscreenGpu.h"
#include "bench/support/RatioReporter.h"
#include "bench/tools/PracticeBenchSupport.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "tools/drill/DrillTool.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
using namespace Anvil;
using namespace Workbench::Bench;

constexpr int kWidth = 414, kHeight = 896;

Anvil::Bench::OffscreenGpu& Gpu()
{
    static Anvil::Bench::OffscreenGpu gpu(kWidth, kHeight);
    return gpu;
}

double Median(std::vector<double> aTimes)
{
    if (aTimes.empty()) return 0.0;
    std::nth_element(aTimes.begin(), aTimes.begin() + aTimes.size() / 2, aTimes.end());
    return aTimes[aTimes.size() / 2];
}

void TimeFrames(benchmark::State& aState)
{
    Texture2D shot(1, 1);
    std::vector<double> times;
    for (auto _ : aState)
    {
        const auto start = std::chrono::steady_clock::now();
        FrameLoop::RunFrame(Frame);
        Gpu().context->ReadFramebuffer(shot);
        benchmark::DoNotOptimize(shot.Pixels().data());
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    aState.counters["median_ms"] = Median(times);
}

bool HaveGpu(benchmark::State& aState)
{
    if (Gpu().backend) return true;
    aState.SkipWithError(("no OpenGL 3.3 context: " + Gpu().error).c_str());
    return false;
}

void BM_EmptyFrame(benchmark::State& aState)
{
    if (!HaveGpu(aState)) return;
    ScriptedInput finger;
    StartRun("", finger, kWidth, kHeight);
    FrameLoop::RunFrames(10, Frame);
    TimeFrames(aState);
    EndRun();
}

// The same scene with the drill waiting over its hole: what the chips and sparks add.
void BM_DrillWaiting(benchmark::State& aState)
{
    if (!HaveGpu(aState)) return;
    ScriptedInput finger;
    if (!StartRun("PracticeDrill", finger, kWidth, kHeight))
    {
        aState.SkipWithError("the PracticeDrill scene did not load");
        return;
    }
    FrameLoop::RunFrames(5 * 60, Frame);
    TimeFrames(aState);
    EndRun();
}

void BM_DrillChipsAtTheirBusiest(benchmark::State& aState)
{
    if (!HaveGpu(aState)) return;
    ScriptedInput finger;
    if (!StartRun("PracticeDrill", finger, kWidth, kHeight))
    {
        aState.SkipWithError("the PracticeDrill scene did not load");
        return;
    }
    FrameLoop::RunFrames(90, Frame); // the bar is out and the drill is over its first hole
    finger.Script().Down({kWidth * 0.5f, kHeight * 0.3f});
    FrameLoop::RunFrames(4 * 60, Frame); // in the steel, and three seconds of chips alive
    const auto* drill = SceneManager::FindObjectOfType<Kiln::DrillTool>();
    if (!drill || !drill->toolActive)
    {
        aState.SkipWithError("the drill is not drilling");
        EndRun();
        return;
    }
    TimeFrames(aState);
    int chips = 0;
    SceneManager::ForEachObject(false,
                                [&](GameObject& aObject)
                                {
                                    chips += aObject.IsAlive() && aObject.GetName() == "Chip(Clone)" ? 1 : 0;
                                    return true;
                                });
    aState.counters["chips"] = chips;
    EndRun();
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_DrillWaiting)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_DrillChipsAtTheirBusiest)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Anvil::Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double empty = reporter.Time("BM_EmptyFrame/min_time:1.000/real_time");
    const double busy = reporter.Time("BM_DrillChipsAtTheirBusiest/min_time:2.000/real_time");
    if (empty > 0 && busy > 0)
        std::printf(
            "\ndrill chips at their busiest: %.2f ms a frame offscreen at %dx%d (budget 8 ms median), "
            "empty frame %.2f ms, ratio %.1f\n",
            busy, kWidth, kHeight, empty, busy / empty);
    benchmark::Shutdown();
    return 0;
}
