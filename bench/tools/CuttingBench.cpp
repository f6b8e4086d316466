// Engine logic of a frame with the jigsaw cutting while 20 cut parts fall under physics, headless
// (the null renderer), against an empty frame of the same loop: the practice jigsaw scene with a
// finger held down, the jigsaw on a long cut, and batches of 20 parts dropped from above the floor
// (2.5 m up, a fresh batch before the last one has landed, so parts are always falling).
//   bench_cutting --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/support/RatioReporter.h"
#include "bench/tools/PracticeBenchSupport.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tools/base/PathFollower.h"
#include "tools/saw/CutPartDropper.h"
#include "tools/saw/JigSawTool.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using namespace Anvil;
using namespace Workbench::Bench;

constexpr int kParts = 20;
constexpr int kBatchFrames = 40; // a 2.5 m fall takes about 43 frames
constexpr int kWidth = 828, kHeight = 1792;

// A batch of parts above the floor, each a kinematic body with a trigger collider until dropped.
std::vector<GameObject*> DropBatch(Transform& aWorkObject)
{
    std::vector<GameObject*> parts;
    for (int i = 0; i < kParts; ++i)
    {
        GameObject& go = GameObject::Create("Offcut", aWorkObject);
        go.GetTransform().SetPosition({-1.f + 0.4f * (i % 5), 2.5f + 0.3f * (i / 5), -0.8f + 0.4f * (i / 5)});
        go.AddComponent<MeshFilter>().SetPrimitive(PrimitiveDesc{});
        go.AddComponent<MeshRenderer>();
        go.GetTransform().SetLocalScale({0.12f, 0.03f, 0.2f});
        auto& collider = go.AddComponent<BoxCollider>();
        collider.SetTrigger(true);
        go.AddComponent<Rigidbody>().SetKinematic(true);
        go.AddComponent<Kiln::CutPartDropper>().DropPart();
        parts.push_back(&go);
    }
    return parts;
}

void BM_EmptyFrame(benchmark::State& aState)
{
    ScriptedInput finger;
    StartRun("", finger, kWidth, kHeight);
    FrameLoop::RunFrames(10, Frame);
    for (auto _ : aState)
        FrameLoop::RunFrame(Frame);
    EndRun();
}

void BM_JigsawCuttingWithTwentyFallingParts(benchmark::State& aState)
{
    ScriptedInput finger;
    if (!StartRun("PracticeJigSaw", finger, kWidth, kHeight))
    {
        aState.SkipWithError("the PracticeJigSaw scene did not load");
        return;
    }
    FrameLoop::RunFrames(90, Frame); // the piece is out and the jigsaw is on its first curve
    auto* jig = SceneManager::FindObjectOfType<Kiln::JigSawTool>();
    if (!jig || !jig->path)
    {
        aState.SkipWithError("no jigsaw on its path");
        EndRun();
        return;
    }
    // A cut long enough for the whole run.
    const std::vector<Vector3> longCut = {Vector3(0, 0, 0), Vector3(100, 0, 0), Vector3(200, 0, 0)};
    jig->path->SetBezierPath(BezierPath(longCut));
    finger.Script().Down({kWidth * 0.5f, kHeight * 0.3f});
    FrameLoop::RunFrames(5, Frame);
    Transform& workObject = jig->GetTransform().Root();
    std::vector<GameObject*> batch = DropBatch(workObject), previous;
    int frame = 0;
    for (auto _ : aState)
    {
        FrameLoop::RunFrame(Frame);
        if (++frame % kBatchFrames == 0)
        {
            aState.PauseTiming();
            for (GameObject* old : previous)
                Object::Destroy(old);
            previous = batch;
            batch = DropBatch(workObject);
            aState.ResumeTiming();
        }
    }
    aState.counters["cutting"] = jig->toolActive ? 1 : 0;
    EndRun();
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_JigsawCuttingWithTwentyFallingParts)->Unit(benchmark::kMillisecond)->MinTime(1.0);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Anvil::Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double empty = reporter.Time("BM_EmptyFrame/min_time:1.000");
    const double busy = reporter.Time("BM_JigsawCuttingWithTwentyFallingParts/min_time:1.000");
    if (empty > 0 && busy > 0)
        std::printf("\njigsaw cutting + %d falling parts: %.3f ms a frame, empty frame %.3f ms: "
                    "+%.3f ms of engine logic (budget 0.5 ms), ratio %.1f\n",
                    kParts, busy, empty, busy - empty, busy / empty);
    benchmark::Shutdown();
    return 0;
}
