// The gameplay frame: the game booted into Level01 with an accepted order in
// play (the screens, its order level, the assembly tool waiting on its first
// part, the progress bar, the customer, five virtual cameras and the brain) and a tool working its step on
// the bench: its follower moving along a 64-segment cut line, the line's trail growing behind it and baked
// onto the piece at the end of each pass, the accuracy indicator judged every frame, the camera shaking, and
// the progress bar's segment animating and filling. One iteration is one frame of the game's frame loop
// (fixed 1/60 s, headless: null renderer, no window). The baseline is an empty frame of the same loop with
// the same stages; the difference is the engine logic of a gameplay frame (target: at most 0.2 ms).
//   bench_tools              (prints the summary line after the table)
#include "app/GameModules.h"
#include "bench/support/RatioReporter.h"
#include "gameplay/orders/Order.h"
#include "gameplay/orders/OrdersManager.h"
#include "gameplay/scoring/ProgressBar.h"
#include "gameplay/states/GameManager.h"
#include "gameplay/ui/UIManager.h"
#include "platform/base/AssetsRoot.h"
#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenStage.h"
#include "platform/ui/UISystem.h"
#include "platform/vcam/VcamSystem.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/CameraShake.h"
#include "tools/base/PathFollower.h"
#include "tools/base/TrailController.h"
#include "tools/base/TrailSaver.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using namespace Anvil;
using namespace Kiln;

constexpr float BenchFrame = 1.f / 60.f;
constexpr int PathAnchors = 65; // 64 segments

// What a path tool does while it works a step, every frame.
struct WorkingStep : Component
{
    PathFollower* follower = nullptr;
    TrailController* line = nullptr;
    ArrowIndicator* indicator = nullptr;
    Transform* zone = nullptr;
    float fill = 0.f;

    void Update() override
    {
        indicator->EvaluateIndicatorColor(zone->GetPosition());
        if (UIManager* ui = UIManager::Instance())
            if (ProgressBar* bar = ui->progress.Get())
            {
                fill = std::fmod(fill + BenchFrame * 0.1f, 1.f);
                bar->LineBar(true);
                bar->AnaliseResultBar(fill);
            }
        if (!follower->ReachedEnd()) return;
        // The end of the step: the cut line stays on the piece, the next pass begins.
        line->SolidifyTrail();
        follower->distanceTravelled = 0.f;
        line->Emission(true, 0.f);
    }
};

// A fresh run with the game's stages, headless.
struct Engine
{
    ContextScope context;
    ScriptedInput input;

    Engine()
    {
        Resources::SetRoot(Anvil::FindAssetsRoot());
        Workbench::RegisterAllTypes();
        // The record lives in memory: a benchmark keeps nothing.
        Prefs::Install(PrefsStore::InMemory("the benchmark keeps nothing"));
        Log::SetMinSeverity(Severity::Warning);
        Time::SetFixedFrameTime(BenchFrame);
        Input::State().SetScreenSize(414, 896);
        Input::SetSource(&input);
        FrameLoop::AddStage(FrameStage::Input, [](float) { Input::Update(Time::FrameCount()); });
        InstallTweenStage();
        Physics::Install();
        VcamSystem::Install();
        RenderSystem::Install();
        UISystem::Install();
    }
    static void Run(int aFrames)
    {
        for (int i = 0; i < aFrames; ++i)
            FrameLoop::RunFrame(BenchFrame);
    }
};

// The game booted as it starts (boot scene, screens, Level01 loaded behind the cover, the lobby),
// the lobby touched, and the first order accepted and in play; false when that does not happen.
bool StartOrder(ScriptedInput& aInput)
{
    if (!SceneLoader::LoadScene("Boot")) return false;
    GameManager* game = nullptr;
    for (int i = 0; i < 600 && !(game = GameManager::Instance()); ++i)
        Engine::Run(1);
    Engine::Run(120); // the cover lifts, the lobby comes
    aInput.Script().Tap({207, 300});
    Engine::Run(30);
    OrdersManager* orders = OrdersManager::Instance();
    Order* card = orders ? orders->CurrentCard() : nullptr;
    if (!game || !card) return false;
    card->AcceptButton();
    Engine::Run(150); // GamePlay a second after the accept, the camera settled
    if (game->GameState() != GameManager::GameStates::GamePlay)
        std::fprintf(stderr, "bench_tools: the order did not start (state %d)\n",
                     static_cast<int>(game->GameState()));
    return game->GameState() == GameManager::GameStates::GamePlay;
}

// A cut line across the bench, a follower on it and a blade drawing the line.
void StartWorkingStep()
{
    GameObject& piece = GameObject::Create("Plank");
    piece.GetTransform().SetPosition({0, 0.95f, 0.1f});
    auto& saver = piece.AddComponent<TrailSaver>();
    saver.trailsHolder = &GameObject::Create("Lines", piece.GetTransform()).GetTransform();
    GameObject& cut = GameObject::Create("Cut", piece.GetTransform());
    auto& path = cut.AddComponent<PathCreator>();
    std::vector<Vector3> anchors;
    for (int i = 0; i < PathAnchors; ++i)
    {
        const float t = static_cast<float>(i) / (PathAnchors - 1);
        anchors.push_back({-0.5f + t, 0.f, 0.04f * std::sin(t * 12.f)});
    }
    path.SetBezierPath(BezierPath(anchors));

    GameObject& tool = GameObject::Create("WorkingTool", piece.GetTransform());
    GameObject& holder = GameObject::Create("Follower", tool.GetTransform());
    auto& follower = holder.AddComponent<PathFollower>();
    follower.followedPath = &path;
    follower.speed = 0.5f;
    GameObject& blade = GameObject::Create("Blade", holder.GetTransform());
    auto& trail = blade.AddComponent<TrailRenderer>();
    trail.SetTime(30.f);
    trail.SetMinVertexDistance(0.005f);
    trail.SetWidthMultiplier(0.006f);
    auto& line = blade.AddComponent<TrailController>();
    line.trail = &trail;
    auto& indicator = holder.AddComponent<ArrowIndicator>();
    auto& driver = tool.AddComponent<WorkingStep>();
    driver.follower = &follower;
    driver.line = &line;
    driver.indicator = &indicator;
    driver.zone = &cut.GetTransform();
    CameraShake::Shake(1e6f, 0.3f);
}

void BM_GameplayFrame(benchmark::State& aState)
{
    Engine engine;
    if (!StartOrder(engine.input))
    {
        aState.SkipWithError("Level01 did not reach play with an accepted order");
        return;
    }
    StartWorkingStep();
    Engine::Run(120); // the trail and the bar settle into their steady work
    for (auto _ : aState)
        FrameLoop::RunFrame(BenchFrame);
    aState.counters["objects"] = static_cast<double>(Object::LiveCount());
    if (const auto* trail = SceneManager::FindObjectOfType<TrailRenderer>())
        aState.counters["trail_points"] = static_cast<double>(trail->Points().size());
    if (auto* saver = SceneManager::FindObjectOfType<TrailSaver>())
        aState.counters["baked_lines"] = static_cast<double>(saver->Holder().GetChildCount());
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

// The same frame without the working step: what the order in play costs by itself.
void BM_OrderInPlayFrame(benchmark::State& aState)
{
    Engine engine;
    if (!StartOrder(engine.input))
    {
        aState.SkipWithError("Level01 did not reach play with an accepted order");
        return;
    }
    Engine::Run(120);
    for (auto _ : aState)
        FrameLoop::RunFrame(BenchFrame);
}
BENCHMARK(BM_OrderInPlayFrame)->Unit(benchmark::kMicrosecond);

// Baseline: the same loop and stages over an empty scene.
void BM_EmptyFrame(benchmark::State& aState)
{
    Engine engine;
    SceneManager::CreateScene("Empty");
    Engine::Run(10);
    for (auto _ : aState)
        FrameLoop::RunFrame(BenchFrame);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int aArgc, char** aArgv)
{
    benchmark::Initialize(&aArgc, aArgv);
    Anvil::Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double gameplay = reporter.Time("BM_GameplayFrame");
    const double order = reporter.Time("BM_OrderInPlayFrame");
    const double empty = reporter.Time("BM_EmptyFrame");
    if (gameplay > 0 && empty > 0)
        std::printf(
            "gameplay frame: %.1f us, empty frame %.1f us: engine logic %.1f us a frame (%.1fx the empty "
            "frame; target at most 200 us); the working step adds %.1f us to the order in play\n",
            gameplay, empty, gameplay - empty, gameplay / empty, gameplay - order);
    benchmark::Shutdown();
    return 0;
}
