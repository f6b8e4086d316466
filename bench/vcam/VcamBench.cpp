// One frame of the frame loop with the vcam stage, a brain on the main
// camera and 10 virtual cameras, each following and looking at a moving
// target with damping (one of them shaking on its noise stage, two blending
// in turn), against the empty frame of the same loop: same stages, same
// moving targets, no cameras. BM_VcamOverEmpty runs the two alternately and reports the fastest
// frames, the time the cameras add, and the ratio.
#include "platform/render/Camera.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/vcam/Vcam.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

using namespace Anvil;

namespace
{
constexpr int Cameras = 10;
constexpr float FrameTime = 1.f / 60.f;

// Moves its object round a circle, so every camera has work to do each frame.
struct Orbit : Component
{
    float phase = 0.f;
    void Update() override
    {
        phase += Time::DeltaTime();
        GetTransform().SetPosition({std::cos(phase) * 3.f, 0.5f, std::sin(phase) * 3.f});
    }
};

struct Rig
{
    explicit Rig(bool aCameras)
    {
        SceneManager::Shutdown();
        FrameLoop::ClearStages();
        Time::Reset();
        Time::SetFixedFrameTime(FrameTime);
        SceneManager::CreateScene("Bench");
        VcamSystem::Install();
        GameObject& main = GameObject::Create("Main Camera");
        main.AddComponent<Camera>();
        main.AddComponent<CameraBrain>().SetDefaultBlend({BlendStyle::EaseInOut, 0.5f});
        for (int i = 0; i < Cameras; ++i)
        {
            GameObject& target = GameObject::Create("Target");
            target.AddComponent<Orbit>().phase = float(i);
            if (!aCameras) continue;
            VirtualCamera& v = GameObject::Create("Cam").AddComponent<VirtualCamera>();
            v.SetPriority(i);
            v.SetFollow(&target.GetTransform());
            v.SetLookAt(&target.GetTransform());
            v.SetFollowOffset({0, 2, -4});
            if (i == Cameras - 1) v.Noise().amplitudeGain = 0.5f;
            cameras.push_back(&v);
        }
    }
    ~Rig()
    {
        SceneManager::Shutdown();
        FrameLoop::ClearStages();
    }
    // Every half second the two top cameras trade places, so a blend is always running.
    void Frame()
    {
        if (!cameras.empty() && ++frames % 30 == 0)
            cameras[Cameras - 2]->SetPriority(cameras[Cameras - 2]->GetPriority() == Cameras ? Cameras - 2
                                                                                             : Cameras);
        FrameLoop::RunFrame(FrameTime);
    }
    std::vector<VirtualCamera*> cameras;
    long long frames = 0;
};

void BM_FrameWithCameras(benchmark::State& aState)
{
    Rig rig(aState.range(0) != 0);
    for (auto _ : aState)
        rig.Frame();
}

void BM_VcamOverEmpty(benchmark::State& aState)
{
    using Clock = std::chrono::steady_clock;
    Rig cameras(true);
    double fastestCameras = 1e30;
    for (auto _ : aState)
    {
        const auto t0 = Clock::now();
        cameras.Frame();
        fastestCameras =
            std::min(fastestCameras, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    // The empty loop runs after: both rigs share the engine's one scene manager.
    Rig empty(false);
    double fastestEmpty = 1e30;
    for (long long i = 0; i < std::max<long long>(aState.iterations(), 1000); ++i)
    {
        const auto t0 = Clock::now();
        empty.Frame();
        fastestEmpty =
            std::min(fastestEmpty, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    aState.counters["cameras_us"] = fastestCameras;
    aState.counters["empty_us"] = fastestEmpty;
    aState.counters["added_us"] = fastestCameras - fastestEmpty;
    aState.counters["ratio"] = fastestCameras / fastestEmpty;
}
} // namespace

BENCHMARK(BM_FrameWithCameras)->ArgNames({"cameras"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VcamOverEmpty)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
