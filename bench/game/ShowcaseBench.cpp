// Frame time of the showcase scene (designer data: lit workbench, animated saw, sparks, spinning
// gear, screen-space UI) rendered offscreen at 414x896, against clearing and reading back the same
// framebuffer. Each iteration is one whole frame of the frame loop (update, tweens, animators,
// particles, render, UI) plus a read-back that waits for the rasteriser.
//   bench_showcase --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/support/GameGpu.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenStage.h"
#include "platform/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
using namespace Anvil;

using Gpu = Bench::GameGpu;

Gpu& Shared()
{
    return Gpu::Shared();
}

void RunFrames(benchmark::State& aState, bool aShowcase)
{
    Gpu& gpu = Shared();
    if (!gpu.backend)
    {
        aState.SkipWithError(("no OpenGL 3.3 context: " + gpu.error).c_str());
        return;
    }
    SceneManager::Shutdown();
    FrameLoop::ClearStages();
    Time::Reset();
    Time::SetFixedFrameTime(1.f / 60.f);
    InstallTweenStage();
    RenderSystem::Install();
    UISystem::Install();
    if (aShowcase && !SceneLoader::LoadScene("Showcase"))
    {
        aState.SkipWithError("the Showcase scene did not load");
        return;
    }
    if (!aShowcase) SceneManager::CreateScene("Empty");
    FrameLoop::RunFrames(10, 1.f / 60.f); // uploads and particle warm-up outside the timing
    Texture2D shot(1, 1);
    for (auto _ : aState)
    {
        FrameLoop::RunFrame(1.f / 60.f);
        gpu.context->ReadFramebuffer(shot);
        benchmark::DoNotOptimize(shot.Pixels().data());
    }
    SceneManager::Shutdown();
    FrameLoop::ClearStages();
}

// Baseline: the same frame loop, clear and read-back with nothing to draw.
void BM_EmptyFrame(benchmark::State& aState)
{
    RunFrames(aState, false);
}
void BM_ShowcaseFrame(benchmark::State& aState)
{
    RunFrames(aState, true);
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
} // namespace

BENCHMARK_MAIN();
