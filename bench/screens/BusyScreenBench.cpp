// A busy screen frame: 25 flying coins in the air at all times, 10 flying
// labels kept on screen, 5 health bars following points with changing values
// and the touch stick dragged by a finger, over the first sample level with
// the in-game screen up, headless. The baseline is the same game in the same
// frame loop with nothing flying and the stick idle, so the difference is
// what the busy screens cost a frame. Each run reports the whole frame and
// its engine logic apart from the render stage (headless, the null renderer
// still clears its picture and the UI still builds its batches there), as
// the counters logic_us and render_us.
//   bench_screens --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/GameModules.h"
#include "bench/support/RatioReporter.h"
#include "core/engine/LoomEngine.h"
#include "platform/app/RenderStages.h"
#include "platform/base/AssetsRoot.h"
#include "platform/base/Context.h"
#include "platform/base/Log.h"
#include "platform/base/Stopwatch.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/FrameLoop.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenStage.h"
#include "platform/vcam/VcamSystem.h"
#include "shell/menu/Menu.h"
#include "ui/flyingcoins/FlyingCoinsController.h"
#include "ui/flyinglabels/FlyingLabelsController.h"
#include "ui/healthbars/HealthBarController.h"
#include "ui/ingame/InGameController.h"
#include "ui/lobby/LobbyController.h"
#include "ui/lobby/LobbyView.h"
#include "ui/touchstick/TouchStickController.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Anvil;
using namespace Kiln;

constexpr float BusyFrame = 1.f / 60.f;
constexpr int BusyCoins = 25;
constexpr int BusyLabels = 10;
constexpr int BusyBars = 5;

// The shipped game, booted headless to its first level with the in-game screen up.
struct BusyGame
{
    ContextScope context;
    ScriptedInput input;
    std::filesystem::path dataDir;
    bool ready = false;
    Stopwatch renderClock;
    double renderSeconds = 0; // spent in the render stage since the last Reset

    BusyGame()
    {
        Log::SetMinSeverity(Severity::Error);
        dataDir = std::filesystem::temp_directory_path() / ("wb-bench-screens-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        Prefs::Open(dataDir.string());
        Resources::SetRoot(FindAssetsRoot());
        Workbench::RegisterAllTypes();
        Time::SetFixedFrameTime(BusyFrame);
        Input::SetSource(&input);
        FrameLoop::AddStage(
            FrameStage::Input, [](float) { Input::Update(Time::FrameCount()); }, "bench.input");
        InstallTweenStage();
        Physics::Install();
        VcamSystem::Install();
        // Hooks of a stage run in the order they were added: these two bracket the render stage.
        FrameLoop::AddStage(
            FrameStage::Render, [this](float) { renderClock.Restart(); }, "bench.renderStart");
        RenderStages::Install(false);
        FrameLoop::AddStage(
            FrameStage::Render, [this](float) { renderSeconds += renderClock.Seconds(); }, "bench.renderEnd");
        if (!SceneLoader::LoadScene("Boot")) return;
        for (int i = 0; i < 600 && !LobbyUp(); ++i)
            FrameLoop::RunFrame(BusyFrame);
        // The first touch starts the level: the in-game screen comes up.
        input.Script().Finger(9).Tap({200, 400});
        Run(60);
        ready = LobbyUp() == false && MenuController<InGameController>() != nullptr;
    }
    ~BusyGame()
    {
        Prefs::Close();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    static bool LobbyUp()
    {
        auto* lobby = MenuController<LobbyController>();
        return lobby && lobby->View() && lobby->View()->GetGameObject().ActiveInHierarchy();
    }
    // Whole frame and logic per frame of a measured run of aFrames frames over aSeconds.
    void Report(benchmark::State& aState, double aSeconds, long long aFrames) const
    {
        if (aFrames <= 0) return;
        const double frames = static_cast<double>(aFrames);
        aState.counters["logic_us"] = (aSeconds - renderSeconds) / frames * 1e6;
        aState.counters["render_us"] = renderSeconds / frames * 1e6;
    }
    static void Run(int aFrames)
    {
        for (int i = 0; i < aFrames; ++i)
            FrameLoop::RunFrame(BusyFrame);
    }
};

void BM_EmptyScreenFrame(benchmark::State& aState)
{
    BusyGame game;
    if (!game.ready)
    {
        aState.SkipWithError("the game did not reach its first level");
        return;
    }
    long long frames = 0;
    game.renderSeconds = 0;
    Stopwatch clock;
    for (auto _ : aState)
    {
        FrameLoop::RunFrame(BusyFrame);
        ++frames;
    }
    game.Report(aState, clock.Seconds(), frames);
}
BENCHMARK(BM_EmptyScreenFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_BusyScreenFrame(benchmark::State& aState)
{
    BusyGame game;
    if (!game.ready)
    {
        aState.SkipWithError("the game did not reach its first level");
        return;
    }
    auto& coins = *MenuController<FlyingCoinsController>();
    auto& labels = *MenuController<FlyingLabelsController>();
    auto& bars = *MenuController<HealthBarController>();
    bars.Show();
    int barIndex[BusyBars];
    for (int& i : barIndex)
        i = bars.RequestBar(HealthBarKind::Enemy);
    // A finger down on the stick, circling so every frame is a drag.
    InputScript finger = game.input.Script().Finger(3).Down({207, 250});
    FrameLoop::RunFrame(BusyFrame);
    long long frame = 0;
    int inFlight = 0;
    game.renderSeconds = 0;
    Stopwatch clock;
    for (auto _ : aState)
    {
        // Keep the load steady: a coin set off for every one that landed, labels revived
        // before they fade, the finger one step further round its circle.
        const float a = static_cast<float>(frame) * 0.1f;
        finger.MoveTo({207 + 60 * std::cos(a), 250 + 60 * std::sin(a)});
        if (const int missing = BusyCoins - coins.CoinsInFlight(); missing > 0)
            coins.SpawnCoins(missing, {0, -200, 0}, {0, 780, 0});
        if (frame % 30 == 0)
            for (int i = 0; i < BusyLabels; ++i)
                labels.SpawnLabel(1, {static_cast<float>(i) * 2.f - 9.f, 1.f, 5.f}, LabelKind::Coin,
                                  FlyingLabelsController::ValueMode::Add);
        for (int i = 0; i < BusyBars; ++i)
            bars.UpdateBarWorld(barIndex[i], 0.5f + 0.5f * std::sin(a + static_cast<float>(i)),
                                {static_cast<float>(i) - 2.f, 1.f, 4.f});
        FrameLoop::RunFrame(BusyFrame);
        inFlight += coins.CoinsInFlight();
        ++frame;
    }
    game.Report(aState, clock.Seconds(), frame);
    aState.counters["coins"] = frame > 0 ? static_cast<double>(inFlight) / static_cast<double>(frame) : 0;
    aState.counters["labels"] = labels.LabelsInEngine();
    aState.counters["stick"] = MenuController<TouchStickController>()->IsTouched() ? 1 : 0;
}
BENCHMARK(BM_BusyScreenFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
} // namespace

// Remembers each run's logic_us counter beside its time.
class LogicReporter : public Anvil::Bench::RatioReporter
{
  public:
    void ReportRuns(const std::vector<Run>& aRuns) override
    {
        for (const Run& r : aRuns)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                if (auto found = r.counters.find("logic_us"); found != r.counters.end())
                    _logic[r.benchmark_name()] = found->second;
        RatioReporter::ReportRuns(aRuns);
    }
    [[nodiscard]] double Logic(const std::string& aName) const
    {
        const auto found = _logic.find(aName);
        return found == _logic.end() ? 0.0 : found->second.value;
    }

  private:
    std::map<std::string, benchmark::Counter> _logic;
};

int main(int aArgc, char** aArgv)
{
    benchmark::Initialize(&aArgc, aArgv);
    LogicReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double busy = reporter.Time("BM_BusyScreenFrame/min_time:2.000");
    const double empty = reporter.Time("BM_EmptyScreenFrame/min_time:2.000");
    if (busy > 0 && empty > 0)
        std::printf(
            "whole frame: busy %.1f us, empty %.1f us, ratio %.2f, busy screens cost %.1f us a frame\n", busy,
            empty, busy / empty, busy - empty);
    const double busyLogic = reporter.Logic("BM_BusyScreenFrame/min_time:2.000");
    const double emptyLogic = reporter.Logic("BM_EmptyScreenFrame/min_time:2.000");
    if (busyLogic > 0 && emptyLogic > 0)
        std::printf(
            "engine logic: busy %.1f us, empty %.1f us, ratio %.2f, busy screens cost %.1f us a frame\n",
            busyLogic, emptyLogic, busyLogic / emptyLogic, busyLogic - emptyLogic);
    benchmark::Shutdown();
    return 0;
}
