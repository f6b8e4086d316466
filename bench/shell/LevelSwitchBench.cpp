// A level switch of the shipped sample levels: unload the current level,
// load the next and register its Stage entities, run as the game runs it
// (one frame loop, fixed 1/60 s frames, headless). The designed waits (0.1 s
// before the unload, 0.25 s after the load) are frames the switch spends
// waiting; the baseline runs the same number of frames over the loaded level
// without switching, so the difference is what the switch itself costs.
//   bench_shell --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/GameModules.h"
#include "core/engine/LoomEngine.h"
#include "platform/base/AssetsRoot.h"
#include "platform/base/Context.h"
#include "platform/data/Resources.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenStage.h"
#include "platform/vcam/VcamSystem.h"
#include "shell/levels/LevelManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using namespace Anvil;
using Kiln::LevelManager;

constexpr float BenchFrame = 1.f / 60.f;

// A fresh engine with the bootstrap's level manager and the first sample level loaded.
struct Engine
{
    ContextScope context;
    LevelManager* levels = nullptr;

    Engine()
    {
        Resources::SetRoot(Anvil::FindAssetsRoot());
        // The saved record is read on every switch; a store in memory keeps the run quiet and the disk out.
        Prefs::Install(PrefsStore::InMemory());
        Workbench::RegisterAllTypes();
        Time::SetFixedFrameTime(BenchFrame);
        InstallTweenStage();
        Physics::Install();
        VcamSystem::Install();
        RenderSystem::Install();
        SceneManager::CreateScene("Boot");
        GameObject& bootstrap = GameObject::Create("Bootstrap");
        bootstrap.AddComponent<Kiln::LevelLoader>();
        levels = &bootstrap.AddComponent<LevelManager>();
        levels->levelsPreset = AssetRef<Kiln::LevelsPreset>("Levels/LevelsPreset");
        bootstrap.SetActive(false);
        bootstrap.SetActive(true);
        Load([this] { levels->LoadLevel(0); });
    }
    // Runs frames until the request's loaded callback; returns how many.
    int Load(const std::function<void()>& aRequest)
    {
        bool loaded = false;
        levels->OnLoaded([&] { loaded = true; });
        aRequest();
        int frames = 0;
        while (!loaded && frames < 600)
        {
            FrameLoop::RunFrame(BenchFrame);
            ++frames;
        }
        return frames;
    }
};

int gFramesPerSwitch = 0;

void BM_LevelSwitch(benchmark::State& aState)
{
    Engine engine;
    if (!engine.levels->IsLevelLoaded())
    {
        aState.SkipWithError("the first sample level did not load");
        return;
    }
    int next = 1;
    int frames = 0;
    for (auto _ : aState)
    {
        frames = engine.Load([&] { engine.levels->UnloadCurrentAndLoad(next); });
        next = 1 - next;
    }
    gFramesPerSwitch = frames;
    aState.counters["frames"] = frames;
    aState.counters["entities"] = static_cast<double>(Loom::LoomEngine::Entities().size());
}
BENCHMARK(BM_LevelSwitch)->Unit(benchmark::kMillisecond);

// Baseline: as many frames over a loaded level, nothing switched.
void BM_SameFramesNoSwitch(benchmark::State& aState)
{
    Engine engine;
    const int frames = gFramesPerSwitch > 0 ? gFramesPerSwitch : 22;
    for (auto _ : aState)
        for (int i = 0; i < frames; ++i)
            FrameLoop::RunFrame(BenchFrame);
    aState.counters["frames"] = frames;
}
BENCHMARK(BM_SameFramesNoSwitch)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
