// The framework's per-frame walks against the least the same work can cost,
// each pair in the same run so the result is a ratio:
// - a scenario's Execute over 1,000 systems against a plain loop of the same
//   virtual calls over a vector;
// - walking a node list of 10,000 entities against walking a vector of the
//   same component pointers;
// - one frame of 10,000 pending delayed calls against a loop that decrements
//   and tests 10,000 floats.
// Run with --benchmark_min_time=1 (seconds) or more for a steady ratio.
#include "core/delayed/LoomDelayed.h"
#include "core/engine/LoomEngine.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Loom;

namespace
{
constexpr int SystemCount = 1000;
constexpr int EntityCount = 10000;
constexpr int CallCount = 10000;
constexpr float FrameTime = 1.f / 60.f;

struct CountingSystem : ISystem, IExecuteSystem
{
    int ticks = 0;
    void Execute() override { ++ticks; }
};

void BM_ScenarioExecute(benchmark::State& aState)
{
    LoomScenario scenario("Bench");
    for (int i = 0; i < SystemCount; ++i)
        scenario.Add<CountingSystem>(i % 7);
    for (auto _ : aState)
    {
        scenario.Execute();
        benchmark::ClobberMemory();
    }
    aState.SetItemsProcessed(aState.iterations() * SystemCount);
}
BENCHMARK(BM_ScenarioExecute);

void BM_PlainVirtualLoop(benchmark::State& aState)
{
    std::vector<std::unique_ptr<CountingSystem>> owned;
    std::vector<IExecuteSystem*> systems;
    for (int i = 0; i < SystemCount; ++i)
    {
        owned.push_back(std::make_unique<CountingSystem>());
        systems.push_back(owned.back().get());
    }
    for (auto _ : aState)
    {
        for (IExecuteSystem* s : systems)
            s->Execute();
        benchmark::ClobberMemory();
    }
    aState.SetItemsProcessed(aState.iterations() * SystemCount);
}
BENCHMARK(BM_PlainVirtualLoop);

struct Speed : Anvil::Component
{
    float value = 1.f;
    bool Ticks() const override { return false; }
};
using SpeedNode = LoomNode<Speed>;

// The same 10,000 entities for both walks.
struct Entities
{
    std::vector<Speed*> speeds;
    Entities()
    {
        Anvil::SceneManager::CreateScene("Bench");
        for (int i = 0; i < EntityCount; ++i)
        {
            auto& go = Anvil::GameObject::Create("e");
            auto& entity = go.AddComponent<LoomEntity>();
            speeds.push_back(entity.Add<Speed>());
            LoomEngine::AddEntity(&entity);
        }
    }
};
Entities& World()
{
    static Entities world;
    return world;
}

void BM_NodeListWalk(benchmark::State& aState)
{
    World();
    LoomNodeList<SpeedNode>& nodes = LoomEngine::GetNodes<SpeedNode>();
    for (auto _ : aState)
    {
        float sum = 0.f;
        for (int i = nodes.Count() - 1; i >= 0; --i)
            sum += nodes[i]->Component1->value;
        benchmark::DoNotOptimize(sum);
    }
    aState.SetItemsProcessed(aState.iterations() * EntityCount);
}
BENCHMARK(BM_NodeListWalk);

void BM_ComponentVectorWalk(benchmark::State& aState)
{
    const std::vector<Speed*>& speeds = World().speeds;
    for (auto _ : aState)
    {
        float sum = 0.f;
        for (int i = static_cast<int>(speeds.size()) - 1; i >= 0; --i)
            sum += speeds[static_cast<std::size_t>(i)]->value;
        benchmark::DoNotOptimize(sum);
    }
    aState.SetItemsProcessed(aState.iterations() * EntityCount);
}
BENCHMARK(BM_ComponentVectorWalk);

int gFired = 0;

void BM_DelayedCallsFrame(benchmark::State& aState)
{
    LoomEngine::SetScenario(nullptr);
    for (int i = 0; i < CallCount; ++i)
        LoomDelayed::Call(1e9f, [] { ++gFired; });
    Anvil::Time::BeginFrame(FrameTime);
    LoomDelayedCallScenario& scenario = LoomDelayed::Scenario();
    for (auto _ : aState)
    {
        scenario.Execute();
        benchmark::ClobberMemory();
    }
    aState.SetItemsProcessed(aState.iterations() * CallCount);
    LoomEngine::SetScenario(nullptr);
}
BENCHMARK(BM_DelayedCallsFrame);

void BM_PlainFloatCountdown(benchmark::State& aState)
{
    std::vector<float> delays(CallCount, 1e9f);
    Anvil::Time::BeginFrame(FrameTime);
    for (auto _ : aState)
    {
        const float dt = Anvil::Time::DeltaTime();
        for (std::size_t i = delays.size(); i-- > 0;)
        {
            delays[i] -= dt;
            if (delays[i] <= 0.f) ++gFired;
        }
        benchmark::ClobberMemory();
    }
    aState.SetItemsProcessed(aState.iterations() * CallCount);
}
BENCHMARK(BM_PlainFloatCountdown);
} // namespace

BENCHMARK_MAIN();
