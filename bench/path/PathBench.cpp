// Point-at-distance queries on a 64-segment Bezier path, against a plain
// binary search over the same precomputed distance table with the same
// linear interpolation between the same vertices: the cost floor of the
// query. BM_PathOverBinarySearch runs both batches alternately in one loop
// and reports the ratio of their fastest batches, which holds up on a busy
// machine; the targets are at least 5 M queries a second and a ratio of at
// most 2. Distances are drawn beforehand so neither side predicts the next.
#include "platform/path/BezierPath.h"
#include "platform/path/VertexPath.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace Anvil;

namespace
{
constexpr int Segments = 64;
constexpr int Batch = 4096;

VertexPath MakePath()
{
    std::vector<Vector3> anchors;
    for (int i = 0; i <= Segments; ++i)
        anchors.push_back({float(i), std::sin(float(i) * 0.7f) * 0.5f, std::cos(float(i) * 0.4f)});
    return VertexPath(BezierPath(anchors), Matrix4(1.f), {10.f, 0.05f, 0.f, false});
}

std::vector<float> MakeDistances(float aLength)
{
    std::vector<float> out(Batch);
    std::uint32_t x = 12345;
    for (float& d : out)
    {
        x = x * 1664525u + 1013904223u;
        d = float(x >> 8) / float(1 << 24) * aLength;
    }
    return out;
}

// The floor: upper_bound over the distances, then the lerp.
struct Plain
{
    explicit Plain(const VertexPath& aPath) : distances(aPath.Distances()), points(aPath.Points()) {}
    Vector3 At(float aDistance) const
    {
        const auto it = std::upper_bound(distances.begin(), distances.end(), aDistance);
        const std::size_t i =
            std::clamp<std::size_t>(std::size_t(it - distances.begin()), 1, distances.size() - 1) - 1;
        const float f = (aDistance - distances[i]) / (distances[i + 1] - distances[i]);
        return points[i] + (points[i + 1] - points[i]) * f;
    }
    std::vector<float> distances;
    std::vector<Vector3> points;
};

template <typename Query> Vector3 RunBatch(const std::vector<float>& aDistances, Query&& aQuery)
{
    Vector3 sum(0.f);
    for (float d : aDistances)
        sum += aQuery(d);
    return sum;
}

void BM_PointAtDistance(benchmark::State& aState)
{
    const VertexPath path = MakePath();
    const auto distances = MakeDistances(path.Length());
    const auto end = static_cast<EndOfPathInstruction>(aState.range(0));
    for (auto _ : aState)
        benchmark::DoNotOptimize(
            RunBatch(distances, [&](float aD) { return path.GetPointAtDistance(aD, end); }));
    aState.SetItemsProcessed(aState.iterations() * Batch);
    aState.counters["vertices"] = double(path.NumPoints());
}

void BM_BinarySearchBaseline(benchmark::State& aState)
{
    const VertexPath path = MakePath();
    const Plain plain(path);
    const auto distances = MakeDistances(path.Length());
    for (auto _ : aState)
        benchmark::DoNotOptimize(RunBatch(distances, [&](float aD) { return plain.At(aD); }));
    aState.SetItemsProcessed(aState.iterations() * Batch);
}

void BM_PathOverBinarySearch(benchmark::State& aState)
{
    using Clock = std::chrono::steady_clock;
    const VertexPath path = MakePath();
    const Plain plain(path);
    const auto distances = MakeDistances(path.Length());
    double fastestPath = 1e30, fastestPlain = 1e30;
    for (auto _ : aState)
    {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(RunBatch(
            distances, [&](float aD) { return path.GetPointAtDistance(aD, EndOfPathInstruction::Loop); }));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(RunBatch(distances, [&](float aD) { return plain.At(aD); }));
        const auto t2 = Clock::now();
        fastestPath = std::min(fastestPath, std::chrono::duration<double, std::nano>(t1 - t0).count());
        fastestPlain = std::min(fastestPlain, std::chrono::duration<double, std::nano>(t2 - t1).count());
    }
    aState.counters["path_ns_per_query"] = fastestPath / Batch;
    aState.counters["plain_ns_per_query"] = fastestPlain / Batch;
    aState.counters["path_Mqueries_per_s"] = Batch / fastestPath * 1e3;
    aState.counters["ratio"] = fastestPath / fastestPlain;
}

// Building the vertex path itself: what a holder pays when its path or placement changes.
void BM_BuildVertexPath(benchmark::State& aState)
{
    std::vector<Vector3> anchors;
    for (int i = 0; i <= Segments; ++i)
        anchors.push_back({float(i), std::sin(float(i) * 0.7f) * 0.5f, std::cos(float(i) * 0.4f)});
    const BezierPath bezier(anchors);
    for (auto _ : aState)
        benchmark::DoNotOptimize(VertexPath(bezier, Matrix4(1.f), {10.f, 0.05f, 0.f, false}).Length());
}
} // namespace

BENCHMARK(BM_PointAtDistance)->ArgNames({"end"})->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_BinarySearchBaseline);
BENCHMARK(BM_PathOverBinarySearch);
BENCHMARK(BM_BuildVertexPath)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
