// Frame time of a workshop-sized scene on the offscreen GL backend, against
// clearing and reading back the same 414x896 framebuffer.
//   bench_render --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/support/OffscreenGpu.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
using namespace Anvil;

using Gpu = Bench::OffscreenGpu;

Gpu& Shared()
{
    static Gpu gpu;
    return gpu;
}

// A camera, a light and, unless aObjects is 0, a grid of lit pieces in different colours.
void BuildScene(int aObjects)
{
    SceneManager::Shutdown();
    SceneManager::CreateScene("Bench");
    GameObject& cam = GameObject::Create("Main");
    cam.GetTransform().SetPosition({0, 3, -15});
    cam.GetTransform().SetEulerAngles({8, 0, 0});
    cam.AddComponent<Camera>().SetBackgroundColor(Color(0.2f, 0.25f, 0.3f));
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    const char* shapes[] = {"box", "cylinder", "sphere", "capsule"};
    for (int i = 0; i < aObjects; ++i)
    {
        GameObject& go = GameObject::Create("Piece" + std::to_string(i));
        // Five across, eight up, five deep: all of it inside the portrait view.
        go.GetTransform().SetPosition(
            {float(i % 5) - 2.f, float((i / 5) % 8) * 1.1f - 1.f, float(i / 40) * 1.5f});
        go.GetTransform().SetEulerAngles({float(i * 7 % 360), float(i * 13 % 360), 0});
        go.GetTransform().SetLocalScale(Vector3(0.8f));
        PrimitiveDesc desc;
        desc.primitive = shapes[i % 4];
        go.AddComponent<MeshFilter>().SetPrimitive(desc);
        auto& r = go.AddComponent<MeshRenderer>();
        auto m = std::make_shared<Material>("Lit");
        m->SetColor(Color(0.3f + 0.7f * float(i % 7) / 6.f, 0.3f + 0.7f * float(i % 5) / 4.f,
                          0.3f + 0.7f * float(i % 3) / 2.f));
        r.SetSharedMaterial(std::move(m));
    }
}

void RunFrames(benchmark::State& aState, int aObjects)
{
    Gpu& gpu = Shared();
    if (!gpu.backend)
    {
        aState.SkipWithError(("no OpenGL 3.3 context: " + gpu.error).c_str());
        return;
    }
    BuildScene(aObjects);
    RenderSystem::RenderFrame(); // uploads meshes once, outside the timing
    gpu.backend->ResetStats();
    Texture2D shot(1, 1);
    for (auto _ : aState)
    {
        RenderSystem::RenderFrame();
        // Reading back waits for the rasteriser, so the time is the whole frame.
        gpu.context->ReadFramebuffer(shot);
        benchmark::DoNotOptimize(shot.Pixels().data());
    }
    aState.counters["draws"] = double(gpu.backend->Stats().drawCalls) / double(gpu.backend->Stats().frames);
    SceneManager::Shutdown();
}

// Baseline: the same clear and read-back with nothing to draw.
void BM_ClearAndReadBack(benchmark::State& aState)
{
    RunFrames(aState, 0);
}
void BM_Render200LitObjects(benchmark::State& aState)
{
    RunFrames(aState, 200);
}

BENCHMARK(BM_ClearAndReadBack)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_Render200LitObjects)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
} // namespace

BENCHMARK_MAIN();
