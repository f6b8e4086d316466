// What the workshop's look costs a frame: the showcase scene (designer data: lit workbench with
// textures, animated saw, sparks, spinning gear, screen-space UI) rendered offscreen at 414x896, with
// each feature of the look on its own and all together, against the same frames with none of it.
// Each iteration is one whole frame of the frame loop plus a read-back that waits for the rasteriser.
//   bench_look --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "bench/support/GameGpu.h"
#include "bench/support/RatioReporter.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/postfx/PostFx.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenStage.h"
#include "platform/ui/UISystem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

namespace
{
using namespace Anvil;

using Gpu = Bench::GameGpu;

Gpu& Shared()
{
    return Gpu::Shared();
}

// CPU seconds of every thread of the process: the software rasteriser's work, which, unlike the wall
// time, other programs on a busy machine do not stretch.
double ProcessSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The parts of the look a run switches on.
enum Feature : unsigned
{
    None = 0,
    Msaa = 1,
    Shadows = 2,
    Grading = 4, // the grading pass: colour grading, vignette, grain, dithering
    Bloom = 8,
    All = Msaa | Shadows | Grading | Bloom,
};

void RunFrames(benchmark::State& aState, unsigned aFeatures)
{
    Gpu& gpu = Shared();
    if (!gpu.backend)
    {
        aState.SkipWithError(("no OpenGL 3.3 context: " + gpu.error).c_str());
        return;
    }
    SceneManager::Shutdown();
    FrameLoop::ClearStages();
    Time::Reset();
    Time::SetFixedFrameTime(1.f / 60.f);
    InstallTweenStage();
    RenderSystem::Install();
    UISystem::Install();
    if (!SceneLoader::LoadScene("Showcase"))
    {
        aState.SkipWithError("the Showcase scene did not load");
        return;
    }
    FrameLoop::RunFrames(2, 1.f / 60.f); // the scene's RenderSettings apply
    RenderQuality& quality = RenderSystem::Quality();
    quality.antiAliasing = aFeatures & Msaa ? 4 : 1;
    quality.shadows = (aFeatures & Shadows) != 0;
    auto* layer = Camera::Main()->GetGameObject().GetComponent<PostProcessLayer>();
    if (!layer || !layer->GetProfile())
    {
        aState.SkipWithError("the showcase camera has no post-processing profile");
        return;
    }
    auto profile = std::make_shared<PostProcessProfile>(*layer->GetProfile());
    if (!(aFeatures & Grading))
    {
        profile->colorGrading.enabled = profile->vignette.enabled = profile->grain.enabled = false;
        profile->dithering.enabled = false;
    }
    profile->bloom.enabled = (aFeatures & Bloom) != 0;
    layer->SetProfile(profile);
    FrameLoop::RunFrames(10, 1.f / 60.f); // uploads, programs and particle warm-up outside the timing
    gpu.backend->ResetStats();
    Texture2D shot(1, 1);
    const double cpuStart = ProcessSeconds();
    for (auto _ : aState)
    {
        FrameLoop::RunFrame(1.f / 60.f);
        gpu.context->ReadFramebuffer(shot);
        benchmark::DoNotOptimize(shot.Pixels().data());
    }
    aState.counters["cpu_ms"] = (ProcessSeconds() - cpuStart) * 1e3 /
                                double(std::max<benchmark::IterationCount>(aState.iterations(), 1));
    const RenderStats& stats = gpu.backend->Stats();
    aState.counters["draws"] = double(stats.drawCalls) / double(std::max(stats.frames, 1));
    aState.counters["passes"] = double(stats.passes) / double(std::max(stats.frames, 1));
    SceneManager::Shutdown();
    FrameLoop::ClearStages();
}

// Baseline: the same scene and frames with none of the look.
void BM_Plain(benchmark::State& aState)
{
    RunFrames(aState, None);
}
void BM_Msaa4x(benchmark::State& aState)
{
    RunFrames(aState, Msaa);
}
void BM_Shadows(benchmark::State& aState)
{
    RunFrames(aState, Shadows);
}
void BM_GradingPass(benchmark::State& aState)
{
    RunFrames(aState, Grading);
}
void BM_GradingAndBloom(benchmark::State& aState)
{
    RunFrames(aState, Grading | Bloom);
}
void BM_Everything(benchmark::State& aState)
{
    RunFrames(aState, All);
}

BENCHMARK(BM_Plain)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_Msaa4x)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_Shadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_GradingPass)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_GradingAndBloom)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_Everything)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double plain = reporter.Time("BM_Plain/min_time:1.000/real_time");
    if (plain > 0)
    {
        std::printf("\nframe with none of the look: %.2f ms\n", plain);
        const std::pair<const char*, const char*> rows[] = {
            {"MSAA 4x", "BM_Msaa4x"},           {"shadow map (512, PCF)", "BM_Shadows"},
            {"grading pass", "BM_GradingPass"}, {"grading pass + bloom", "BM_GradingAndBloom"},
            {"everything", "BM_Everything"},
        };
        for (const auto& [what, name] : rows)
        {
            const std::string key = std::string(name) + "/min_time:1.000/real_time";
            const double t = reporter.Time(key);
            if (t <= 0) continue;
            std::printf("%-24s %.2f ms, %+.2f ms, ratio %.2f\n", what, t, t - plain,
                        reporter.Ratio(key, "BM_Plain/min_time:1.000/real_time"));
        }
    }
    benchmark::Shutdown();
    return 0;
}
