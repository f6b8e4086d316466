// One gameplay frame of the wood shop while a tool works its step: Level01
// loaded as the game loads it, an order accepted and in play, the tool's model
// carried along the step's path by a follower, a trail growing behind it and
// the progress bar's segment animating; headless (null renderer, fixed 1/60 s
// frames, the whole frame loop: input, physics, updates, routines, tweens,
// animators, trails, cameras; drawing apart). The baseline is an empty frame of
// the same loop: the same stages installed, no scene to run. The report gives
// both times and their difference, the frame's own cost, and for information
// the same frame with the render stage on the null renderer.
//   bench_gameplay --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/GameModules.h"
#include "bench/support/RatioReporter.h"
#include "gameplay/orders/Order.h"
#include "gameplay/orders/OrderController.h"
#include "gameplay/orders/OrdersManager.h"
#include "gameplay/scoring/ProgressBar.h"
#include "gameplay/states/CameraManager.h"
#include "gameplay/states/GameManager.h"
#include "gameplay/states/StageController.h"
#include "gameplay/ui/UIManager.h"
#include "gameplay/workobjects/ActivityController.h"
#include "gameplay/workobjects/ToolStepTrigger.h"
#include "gameplay/workobjects/WorkObjectController.h"
#include "platform/base/AssetsRoot.h"
#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/data/Resources.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenStage.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VcamSystem.h"
#include "shell/levels/LevelLoader.h"
#include "shell/levels/LevelManager.h"
#include "tools/base/PathFollower.h"
#include "tools/base/ToolBase.h"
#include "tools/base/TrailController.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
using namespace Anvil;
using namespace Kiln;

constexpr float BenchFrame = 1.f / 60.f;

// The stages of the game's frame loop, headless, over an empty engine.
struct Loop
{
    ContextScope context;
    NullBackend backend;
    std::string data; // the record's scratch folder

    Loop()
    {
        Log::SetMinSeverity(Severity::Warning);
        std::string dir = (std::filesystem::temp_directory_path() / "wb-bench-XXXXXX").string();
        if (::mkdtemp(dir.data())) data = dir;
        Prefs::Open(data);
        Resources::SetRoot(FindAssetsRoot());
        Workbench::RegisterAllTypes();
        Time::SetFixedFrameTime(BenchFrame);
        RenderBackend::SetActive(&backend);
        InstallTweenStage();
        Physics::Install();
        VcamSystem::Install();
        // The frame's logic: animators, particles and trails advance; drawing is measured apart.
        FrameLoop::AddStage(
            FrameStage::Animators, [](float) { RenderSystem::AdvanceAnimation(); }, "animators");
        SceneManager::CreateScene("Boot");
    }
    ~Loop()
    {
        RenderBackend::SetActive(nullptr);
        SceneManager::Shutdown();
        Prefs::Close();
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
    void Frames(int aCount)
    {
        for (int i = 0; i < aCount; ++i)
            FrameLoop::RunFrame(BenchFrame);
    }
};

// Level01 with its first order accepted and a tool at work on the first step: the model's follower, or
// null when the order did not come into play.
PathFollower* StartOrder(Loop& aLoop)
{
    // The boot scene's main camera with its brain and the camera manager, as the game has them.
    GameObject& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    camera.AddComponent<CameraBrain>();
    camera.AddComponent<CameraManager>();
    GameObject& bootstrap = GameObject::Create("Bootstrap");
    bootstrap.AddComponent<LevelLoader>();
    auto& levels = bootstrap.AddComponent<LevelManager>();
    levels.levelsPreset = AssetRef<LevelsPreset>("Levels/LevelsPreset");
    bootstrap.SetActive(false);
    bootstrap.SetActive(true);
    bool loaded = false;
    levels.OnLoaded([&] { loaded = true; });
    levels.LoadLevel(0);
    for (int i = 0; i < 600 && !loaded; ++i)
        aLoop.Frames(1);
    GameManager* game = GameManager::Instance();
    OrdersManager* orders = OrdersManager::Instance();
    if (!loaded || !game || !orders) return nullptr;
    game->SetGameState(GameManager::GameStates::Order);
    aLoop.Frames(2);
    if (!orders->CurrentCard()) return nullptr;
    orders->CurrentCard()->AcceptButton();
    aLoop.Frames(90); // into play, the cameras blended
    const OrderController* level = StageController::Instance()->currentLevel.Get();
    WorkObjectController* piece = level ? level->Current() : nullptr;
    ActivityController* activity = piece ? piece->activities.front().Get() : nullptr;
    ToolBase* tool = activity ? activity->activeTool.Get() : nullptr;
    ToolStepTrigger* step = activity ? activity->activeStep.Get() : nullptr;
    if (!tool || !step || !step->Path()) return nullptr;

    // The tool's model rides the step's path, leaving its line.
    GameObject& model = GameObject::Create("Model", tool->GetTransform());
    auto& follower = model.AddComponent<PathFollower>();
    follower.followedPath = Ref<PathCreator>(step->Path());
    follower.endOfPathInstruction = EndOfPathInstruction::Loop;
    follower.speed = 0.4f;
    auto& trail = model.AddComponent<TrailRenderer>();
    trail.SetTime(60.f);
    trail.SetMinVertexDistance(0.002f);
    trail.SetEmitting(true);
    model.AddComponent<TrailController>().trail = Ref<TrailRenderer>(&trail);
    if (ProgressBar* bar = UIManager::Instance() ? UIManager::Instance()->progress.Get() : nullptr)
        bar->LineBar(true);
    aLoop.Frames(30);
    return &follower;
}

void BM_OrderFrame(benchmark::State& aState)
{
    Loop loop;
    PathFollower* follower = StartOrder(loop);
    if (!follower)
    {
        aState.SkipWithError("Level01's order did not come into play");
        return;
    }
    const float from = follower->distanceTravelled;
    for (auto _ : aState)
        FrameLoop::RunFrame(BenchFrame);
    aState.counters["travelled"] = follower->distanceTravelled - from;
    if (const auto* trail = follower->GetGameObject().GetComponent<TrailRenderer>())
        aState.counters["trailPoints"] = static_cast<double>(trail->Points().size());
    aState.counters["renderers"] = static_cast<double>(Renderer::All().size());
    aState.counters["trails"] = static_cast<double>(RenderSystem::Trails().size());
    aState.counters["drawItems"] = static_cast<double>(RenderSystem::LastItemCount());
}
BENCHMARK(BM_OrderFrame)->Unit(benchmark::kMicrosecond);

// For information: what the render stage adds to that frame on the null renderer (collecting, sorting,
// culling, building the trail's ribbon, clearing the null target).
void BM_OrderRender(benchmark::State& aState)
{
    Loop loop;
    if (!StartOrder(loop))
    {
        aState.SkipWithError("Level01's order did not come into play");
        return;
    }
    for (auto _ : aState)
    {
        FrameLoop::RunFrame(BenchFrame);
        RenderSystem::RenderFrame();
    }
}
BENCHMARK(BM_OrderRender)->Unit(benchmark::kMicrosecond);

// Baseline: the same loop with nothing in it.
void BM_EmptyFrame(benchmark::State& aState)
{
    Loop loop;
    loop.Frames(2);
    for (auto _ : aState)
        FrameLoop::RunFrame(BenchFrame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Anvil::Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double order = reporter.Time("BM_OrderFrame");
    const double empty = reporter.Time("BM_EmptyFrame");
    std::printf("order frame %.1f us, empty frame %.1f us, ratio %.1f, the frame's own logic %.1f us (budget "
                "200 us); "
                "with the null renderer's frame %.1f us\n",
                order, empty, reporter.Ratio("BM_OrderFrame", "BM_EmptyFrame"), order - empty,
                reporter.Time("BM_OrderRender"));
    benchmark::Shutdown();
    return 0;
}
