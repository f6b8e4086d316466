// What the workshop's look costs a frame: the showcase scene (designer data: lit workbench with
// textures, animated saw, sparks, spinning gear, screen-space UI) rendered offscreen at 414x896, with
// each feature of the look on its own and all together, against the same frames with none of it.
// Each iteration is one whole frame of the frame loop plus a read-back that waits for the rasteriser.
// The interleaved tables run the showcase and the shipped game itself: Level01 from the boot scene with
// an order in play, its tools worked by the bots (whose own time is left out of the frame).
//   bench_look --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//   bench_look --benchmark_filter=NONE   (the interleaved tables only)
#include "bench/support/OffscreenGpu.h"
#include "bench/support/RatioReporter.h"
#include "bench/support/TimedBots.h"
#include "bench/tools/PracticeBenchSupport.h"
#include "platform/base/Log.h"
#include "platform/postfx/PostFx.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Anvil;

using Gpu = Bench::OffscreenGpu;
using Workbench::Bench::TimedBots;

constexpr int kWidth = 414, kHeight = 896;

Gpu& Shared()
{
    static Gpu gpu(kWidth, kHeight);
    return gpu;
}

// CPU seconds of every thread of the process: the software rasteriser's work, which, unlike the wall
// time, other programs on a busy machine do not stretch.
double CpuSeconds(clockid_t aClock)
{
    timespec t{};
    clock_gettime(aClock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
double ProcessSeconds()
{
    return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
}
// The main thread's share: the game, the draw calls and the driver's vertex work, which no rasteriser
// thread takes over.
double MainThreadSeconds()
{
    return CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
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

// Loads aScene with the game's stages and the bots as the input source; the main camera's layer once
// aReady holds (within aMaxFrames), or nullptr (with aError).
PostProcessLayer* LoadScene(const char* aScene, TimedBots& aBots, const std::function<bool()>& aReady,
                            int aMaxFrames, std::string& aError)
{
    Gpu& gpu = Shared();
    if (!gpu.backend)
    {
        aError = "no OpenGL 3.3 context: " + gpu.error;
        return nullptr;
    }
    Log::SetMinSeverity(Severity::Warning);
    if (!Workbench::Bench::StartRun(aScene, aBots, kWidth, kHeight))
    {
        aError = std::string("the ") + aScene + " scene did not load";
        return nullptr;
    }
    FrameLoop::RunFrames(2, 1.f / 60.f); // the scene's RenderSettings apply
    for (int i = 0; i < aMaxFrames && !aReady(); ++i)
        FrameLoop::RunFrame(1.f / 60.f);
    if (!aReady())
    {
        aError = std::string(aScene) + " did not come to the frames to measure";
        return nullptr;
    }
    Camera* camera = Camera::Main();
    auto* layer = camera ? camera->GetGameObject().GetComponent<PostProcessLayer>() : nullptr;
    if (!layer || !layer->GetProfile())
    {
        aError = std::string("the main camera of ") + aScene + " has no post-processing profile";
        return nullptr;
    }
    return layer;
}

PostProcessLayer* LoadShowcase(TimedBots& aBots, std::string& aError)
{
    return LoadScene(
        "Showcase", aBots, [] { return true; }, 0, aError);
}

// The game from its boot scene until the bots work the first order's assembly tool.
PostProcessLayer* LoadLevelInPlay(TimedBots& aBots, std::string& aError)
{
    return LoadScene(
        "Boot", aBots, [&aBots] { return std::string(aBots.ActiveName()) == "assembly"; }, 3000, aError);
}

// aDesigner with only the groups of aFeatures left on.
std::shared_ptr<PostProcessProfile> ProfileFor(const PostProcessProfile& aDesigner, unsigned aFeatures)
{
    auto profile = std::make_shared<PostProcessProfile>(aDesigner);
    if (!(aFeatures & Grading))
    {
        profile->colorGrading.enabled = profile->vignette.enabled = profile->grain.enabled = false;
        profile->dithering.enabled = false;
    }
    profile->bloom.enabled = (aFeatures & Bloom) != 0;
    return profile;
}

void Apply(PostProcessLayer& aLayer, std::shared_ptr<PostProcessProfile> aProfile, unsigned aFeatures)
{
    RenderQuality& quality = RenderSystem::Quality();
    quality.antiAliasing = aFeatures & Msaa ? 4 : 1;
    quality.shadows = (aFeatures & Shadows) != 0;
    aLayer.SetProfile(std::move(aProfile));
}

// One frame of the loop and the read-back that waits for the rasteriser.
void Frame(Texture2D& aShot)
{
    FrameLoop::RunFrame(1.f / 60.f);
    Shared().context->ReadFramebuffer(aShot);
    benchmark::DoNotOptimize(aShot.Pixels().data());
}

// The same, timed in milliseconds without what the bots took.
double TimedFrame(Texture2D& aShot, const TimedBots& aBots)
{
    const auto start = std::chrono::steady_clock::now();
    Frame(aShot);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() -
           aBots.seconds * 1e3;
}

void RunFrames(benchmark::State& aState, unsigned aFeatures)
{
    std::string error;
    TimedBots bots;
    PostProcessLayer* layer = LoadShowcase(bots, error);
    if (!layer)
    {
        aState.SkipWithError(error.c_str());
        Workbench::Bench::EndRun();
        return;
    }
    Apply(*layer, ProfileFor(*layer->GetProfile(), aFeatures), aFeatures);
    Gpu& gpu = Shared();
    FrameLoop::RunFrames(10, 1.f / 60.f); // uploads, programs and particle warm-up outside the timing
    gpu.backend->ResetStats();
    Texture2D shot(1, 1);
    const double cpuStart = ProcessSeconds();
    for (auto _ : aState)
        Frame(shot);
    aState.counters["cpu_ms"] = (ProcessSeconds() - cpuStart) * 1e3 /
                                double(std::max<benchmark::IterationCount>(aState.iterations(), 1));
    const RenderStats& stats = gpu.backend->Stats();
    aState.counters["draws"] = double(stats.drawCalls) / double(std::max(stats.frames, 1));
    aState.counters["passes"] = double(stats.passes) / double(std::max(stats.frames, 1));
    Workbench::Bench::EndRun();
}

struct Row
{
    const char* what;
    unsigned features;
};
constexpr Row Rows[] = {
    {"none of the look", None},
    {"MSAA 4x", Msaa},
    {"shadow map (PCF)", Shadows},
    {"grading pass", Grading},
    {"grading pass + bloom", Grading | Bloom},
    {"everything", All},
};

// The same frames with the features taking turns a few frames at a time, so a busy machine slows
// every row alike; the median of each row's rounds, and the CPU time of all the process's threads.
void InterleavedTable(const char* aWhat, PostProcessLayer* (*aLoad)(TimedBots&, std::string&), int aRounds)
{
    std::string error;
    TimedBots bots;
    PostProcessLayer* layer = aLoad(bots, error);
    if (!layer)
    {
        std::printf("interleaved, %s: %s\n", aWhat, error.c_str());
        Workbench::Bench::EndRun();
        return;
    }
    const PostProcessProfile designer = *layer->GetProfile();
    constexpr std::size_t count = std::size(Rows);
    std::vector<std::shared_ptr<PostProcessProfile>> profiles;
    for (const Row& row : Rows)
        profiles.push_back(ProfileFor(designer, row.features));
    std::vector<std::vector<double>> times(count), cpu(count), main(count);
    std::vector<RenderStats> stats(count);
    Texture2D shot(1, 1);
    for (int round = 0; round <= aRounds; ++round)
        for (std::size_t i = 0; i < count; ++i)
        {
            Apply(*layer, profiles[i], Rows[i].features);
            for (int k = 0; k < 3; ++k) // temporaries and programs of this row ready
                Frame(shot);
            constexpr int frames = 8;
            double ms = 0;
            Shared().backend->ResetStats();
            const double cpuStart = ProcessSeconds(), mainStart = MainThreadSeconds();
            for (int k = 0; k < frames; ++k)
                ms += TimedFrame(shot, bots);
            if (round == 0) continue; // round 0 compiles and warms up
            stats[i] = Shared().backend->Stats();
            times[i].push_back(ms / frames);
            cpu[i].push_back((ProcessSeconds() - cpuStart) * 1e3 / frames);
            main[i].push_back((MainThreadSeconds() - mainStart) * 1e3 / frames);
        }
    std::printf("\ninterleaved, %s, median of %d rounds of 8 frames each (wall; CPU of all threads, of the "
                "main thread):\n",
                aWhat, aRounds);
    double plain = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        std::sort(times[i].begin(), times[i].end());
        std::sort(cpu[i].begin(), cpu[i].end());
        std::sort(main[i].begin(), main[i].end());
        const double median = times[i][times[i].size() / 2];
        if (i == 0) plain = median;
        const double frames = double(std::max(stats[i].frames, 1));
        std::printf(
            "  %-24s %6.2f ms  %+6.2f ms  ratio %.2f   cpu %6.2f ms (main thread %5.2f)   draws %5.1f  "
            "passes %3.1f\n",
            Rows[i].what, median, median - plain, plain > 0 ? median / plain : 0.0, cpu[i][cpu[i].size() / 2],
            main[i][main[i].size() / 2], double(stats[i].drawCalls) / frames,
            double(stats[i].passes) / frames);
    }
    Workbench::Bench::EndRun();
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
    const std::string suffix = "/min_time:1.000/real_time";
    const double plain = reporter.Time("BM_Plain" + suffix);
    if (plain > 0)
    {
        std::printf("\nframe with none of the look: %.2f ms\n", plain);
        const char* names[] = {"BM_Plain",       "BM_Msaa4x",          "BM_Shadows",
                               "BM_GradingPass", "BM_GradingAndBloom", "BM_Everything"};
        for (std::size_t i = 1; i < std::size(names); ++i)
        {
            const double t = reporter.Time(names[i] + suffix);
            if (t <= 0) continue;
            std::printf("%-24s %.2f ms, %+.2f ms, ratio %.2f\n", Rows[i].what, t, t - plain,
                        reporter.Ratio(names[i] + suffix, "BM_Plain" + suffix));
        }
    }
    InterleavedTable("the showcase", LoadShowcase, 15);
    InterleavedTable("Level01 in play", LoadLevelInPlay, 15);
    benchmark::Shutdown();
    return 0;
}
