// One frame of 10,000 running float tweens in the TweenManager, against the
// least that frame can cost: a plain loop over the same 10,000 values that
// advances each one's time, applies the same ease function and writes the
// result through a pointer. The ratio of the two is the manager's overhead
// (flags, handle-safe storage, the run of one setter type entered through a
// function pointer).
// BM_ManagerOverPlain times both frames alternately in one loop and reports
// the ratio of their fastest frames, which holds up on a busy machine where
// separate runs do not. The target is a ratio of at most 1.5.
#include "platform/base/Lifetime.h"
#include "platform/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace Anvil;

namespace
{
constexpr int Count = 10000;
constexpr float FrameTime = 1.f / 60.f;
// Long enough that every tween is still running at the end of the benchmark.
constexpr float LongDuration = 1e6f;

Ease EaseFor(int aIndex, bool aMixed)
{
    return aMixed ? static_cast<Ease>(aIndex % static_cast<int>(Ease::Count)) : DefaultEase;
}

struct ManagerSetup
{
    ManagerSetup(bool aMixed, bool aBound) : values(Count, 0.f)
    {
        for (int i = 0; i < Count; ++i)
        {
            float* target = &values[i];
            Tween t = tweens
                          .To([target] { return *target; }, [target](float v) { *target = v; },
                              static_cast<float>(i), LongDuration)
                          .SetEase(EaseFor(i, aMixed));
            if (aBound)
            {
                owners.push_back(std::make_unique<Lifetime>());
                t.BindTo(owners.back()->Watch());
            }
        }
        tweens.Update(FrameTime); // every tween starts (reads its getter) outside the measured frames
    }
    std::vector<float> values;
    std::vector<std::unique_ptr<Lifetime>> owners;
    TweenManager tweens;
};

struct PlainTween
{
    float elapsed;
    float duration;
    float from;
    float to;
    Ease ease;
    float* target;
};

struct PlainSetup
{
    explicit PlainSetup(bool aMixed) : values(Count, 0.f)
    {
        for (int i = 0; i < Count; ++i)
            plain.push_back({0.f, LongDuration, 0.f, static_cast<float>(i), EaseFor(i, aMixed), &values[i]});
    }
    void Frame()
    {
        for (PlainTween& p : plain)
        {
            p.elapsed += FrameTime;
            *p.target = p.from + (p.to - p.from) * EvaluateEase(p.ease, p.elapsed / p.duration);
        }
    }
    std::vector<float> values;
    std::vector<PlainTween> plain;
};

void BM_TweenManagerFrame(benchmark::State& aState)
{
    ManagerSetup setup(aState.range(0) != 0, aState.range(1) != 0);
    TweenManager& tweens = setup.tweens;
    std::vector<float>& values = setup.values;
    for (auto _ : aState)
    {
        tweens.Update(FrameTime);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    if (tweens.ActiveCount() != Count) aState.SkipWithError("tweens ended during the run");
    aState.SetItemsProcessed(aState.iterations() * Count);
}

void BM_PlainLoopFrame(benchmark::State& aState)
{
    PlainSetup setup(aState.range(0) != 0);
    for (auto _ : aState)
    {
        setup.Frame();
        benchmark::DoNotOptimize(setup.values.data());
        benchmark::ClobberMemory();
    }
    aState.SetItemsProcessed(aState.iterations() * Count);
}

void BM_ManagerOverPlain(benchmark::State& aState)
{
    using Clock = std::chrono::steady_clock;
    const bool mixed = aState.range(0) != 0;
    ManagerSetup manager(mixed, false);
    PlainSetup plain(mixed);
    double fastestManager = 1e30;
    double fastestPlain = 1e30;
    for (auto _ : aState)
    {
        const auto t0 = Clock::now();
        manager.tweens.Update(FrameTime);
        benchmark::DoNotOptimize(manager.values.data());
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        plain.Frame();
        benchmark::DoNotOptimize(plain.values.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        fastestManager = std::min(fastestManager, std::chrono::duration<double, std::nano>(t1 - t0).count());
        fastestPlain = std::min(fastestPlain, std::chrono::duration<double, std::nano>(t2 - t1).count());
    }
    aState.counters["manager_ns"] = fastestManager;
    aState.counters["plain_ns"] = fastestPlain;
    aState.counters["ratio"] = fastestManager / fastestPlain;
}
} // namespace

// Args: {mixed eases, bound to a target}.
BENCHMARK(BM_TweenManagerFrame)->ArgNames({"mixed", "bound"})->Args({0, 0})->Args({1, 0})->Args({0, 1});
BENCHMARK(BM_PlainLoopFrame)->ArgNames({"mixed"})->Arg(0)->Arg(1);
BENCHMARK(BM_ManagerOverPlain)->ArgNames({"mixed"})->Arg(0)->Arg(1);
BENCHMARK_MAIN();
