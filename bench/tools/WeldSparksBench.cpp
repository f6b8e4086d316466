// Frame time of the welder at its busiest, offscreen at 414x896: the practice weld scene played by the
// perfect bot into its third seam (sparks, glow and the arc lit, a couple of hundred beads laid),
// against the same frame loop clearing and reading back an empty scene. Each iteration is one whole
// frame (input from the bot, physics, update, tweens, particles, render, UI) plus a read-back that
// waits for the rasteriser. Each repetition plays the scene afresh and times 100 frames; their
// median is reported (median_ms), and the welder's median over the empty frame's (vs_empty).
//   bench_weld_sparks [--benchmark_repetitions=N]
#include "autoplay/Autoplayer.h"
#include "bench/support/OffscreenGpu.h"
#include "bench/tools/PracticeBenchSupport.h"
#include "core/engine/LoomEngine.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenStage.h"
#include "platform/ui/UISystem.h"
#include "platform/vcam/VcamSystem.h"
#include "shell/menu/Menu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace
{
using namespace Anvil;

constexpr int WarmUpFrames = 540; // into the third seam, with the finger down
constexpr int TimedFrames = 100;  // the seam is still being laid for all of them

struct Gpu : Bench::OffscreenGpu
{
    double emptyMedianMs = 0.0; // the baseline's median frame, for the welder's ratio
};

Gpu& Shared()
{
    static Gpu gpu;
    return gpu;
}

void RunFrames(benchmark::State& aState, bool aWeld)
{
    Gpu& gpu = Shared();
    if (!gpu.backend)
    {
        aState.SkipWithError(("no OpenGL 3.3 context: " + gpu.error).c_str());
        return;
    }
    // StartRun resets the input: the last repetition ended with the finger down mid-seam, and a
    // finger already down welds nothing.
    auto bot = std::make_unique<Kiln::Autoplayer>(Kiln::AutoplayMode::Perfect);
    if (!Workbench::Bench::StartRun(aWeld ? "PracticeWeld" : "", *bot, 414, 896))
    {
        aState.SkipWithError("the PracticeWeld scene did not load");
        return;
    }
    FrameLoop::RunFrames(WarmUpFrames, 1.f / 60.f);
    int sparks = 0;
    for (ParticleSystem* system : ParticleSystem::All())
        sparks += system->ParticleCount();
    if (aWeld && sparks == 0) aState.SkipWithError("no sparks fly at the timed frames");
    Texture2D shot(1, 1);
    std::vector<double> frameMs;
    frameMs.reserve(TimedFrames);
    for (auto _ : aState)
    {
        const auto start = std::chrono::steady_clock::now();
        FrameLoop::RunFrame(1.f / 60.f);
        gpu.context->ReadFramebuffer(shot);
        benchmark::DoNotOptimize(shot.Pixels().data());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        aState.SetIterationTime(took.count());
        frameMs.push_back(took.count() * 1000.0);
    }
    aState.counters["particles"] = sparks;
    if (!frameMs.empty())
    {
        const auto middle = frameMs.begin() + static_cast<std::ptrdiff_t>(frameMs.size() / 2);
        std::nth_element(frameMs.begin(), middle, frameMs.end());
        aState.counters["median_ms"] = *middle;
        if (!aWeld)
            gpu.emptyMedianMs = *middle;
        else if (gpu.emptyMedianMs > 0.0)
            aState.counters["vs_empty"] = *middle / gpu.emptyMedianMs;
    }
    // The screens the practice bench made leave with the run, so the next repetition makes its own.
    if (Kiln::Menu* menu = Loom::LoomEngine::Get<Kiln::Menu>()) Loom::LoomEngine::Remove(menu);
    Workbench::Bench::EndRun();
}

// Baseline: the same frame loop, clear and read-back with nothing to draw.
void BM_EmptyFrame(benchmark::State& aState)
{
    RunFrames(aState, false);
}
void BM_WeldSparksFrame(benchmark::State& aState)
{
    RunFrames(aState, true);
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(TimedFrames);
BENCHMARK(BM_WeldSparksFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(TimedFrames);
} // namespace

BENCHMARK_MAIN();
