// Frame time of the welder at its busiest, offscreen at 414x896: the practice weld scene played by the
// perfect bot into its third seam (sparks, glow and the arc lit, a couple of hundred beads laid),
// against the same frame loop clearing and reading back an empty scene. Each iteration is one whole
// frame (input from the bot, physics, update, tweens, particles, render, UI) plus a read-back that
// waits for the rasteriser.
//   bench_weld_sparks   (one run of 100 timed frames each; the welding scene is played once per process)
#include "app/GameModules.h"
#include "autoplay/Autoplayer.h"
#include "core/engine/LoomEngine.h"
#include "shell/menu/Menu.h"
#include "bench/support/OffscreenGpu.h"
#include "platform/base/AssetsRoot.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenStage.h"
#include "platform/ui/UISystem.h"
#include "platform/vcam/VcamSystem.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using namespace Anvil;

constexpr int WarmUpFrames = 540; // into the third seam, with the finger down
constexpr int TimedFrames = 100;  // the seam is still being laid for all of them

struct Gpu : Bench::OffscreenGpu
{
    Gpu()
    {
        Input::State().SetScreenSize(414, 896);
        Resources::SetRoot(Anvil::FindAssetsRoot());
        Workbench::RegisterAllTypes();
    }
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
    SceneManager::Shutdown();
    FrameLoop::ClearStages();
    Time::Reset();
    Time::SetFixedFrameTime(1.f / 60.f);
    auto bot = std::make_unique<Kiln::Autoplayer>(Kiln::AutoplayMode::Perfect);
    Input::SetSource(bot.get());
    FrameLoop::AddStage(FrameStage::Input, [](float) { Input::Update(Time::FrameCount()); });
    Physics::Install();
    InstallTweenStage();
    VcamSystem::Install();
    RenderSystem::Install();
    UISystem::Install();
    if (aWeld && !SceneLoader::LoadScene("PracticeWeld"))
    {
        aState.SkipWithError("the PracticeWeld scene did not load");
        return;
    }
    if (!aWeld) SceneManager::CreateScene("Empty");
    FrameLoop::RunFrames(WarmUpFrames, 1.f / 60.f);
    int sparks = 0;
    for (ParticleSystem* system : ParticleSystem::All())
        sparks += system->ParticleCount();
    if (aWeld && sparks == 0) aState.SkipWithError("no sparks fly at the timed frames");
    Texture2D shot(1, 1);
    for (auto _ : aState)
    {
        FrameLoop::RunFrame(1.f / 60.f);
        gpu.context->ReadFramebuffer(shot);
        benchmark::DoNotOptimize(shot.Pixels().data());
    }
    aState.counters["particles"] = sparks;
    // The screens the practice bench made leave with the run, so the next repetition makes its own.
    if (Kiln::Menu* menu = Loom::LoomEngine::Get<Kiln::Menu>()) Loom::LoomEngine::Remove(menu);
    SceneManager::Shutdown();
    FrameLoop::ClearStages();
    Input::SetSource(nullptr);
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

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(TimedFrames);
BENCHMARK(BM_WeldSparksFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(TimedFrames);
} // namespace

BENCHMARK_MAIN();
