// Peak memory of the game process with a display: a UI root with sprites and labels rendered
// offscreen for 120 frames at the portrait window size. The windowed game's peak is hard to measure
// without a desktop, so this is its stand-in: the same engine, context and backend on SDL's offscreen
// driver.
//
// getrusage's peak resident size only grows, so one process measures in order: at start, after the
// same scene ran headless (everything but the display), once the offscreen display opened (the GL
// driver's share), after the offscreen run. The counters are in MB; "ratio" is the offscreen peak over
// the resident size before any display opened. A last run of 600 frames shows the peak does not grow
// with the number of frames.
//
// The shipped game itself is measured in processes of its own (the peak of a process only grows):
// the workbench executable plays levels with the bot headless and offscreen, and this program,
// started again as a child, opens the bare application headless (the process and its libraries) and
// offscreen with an empty frame (what Mesa itself takes for a GL context). Each figure is the child's
// peak resident size as wait4 reports it, in MB; the counters name what is over what.
#include "platform/app/Application.h"
#include "platform/app/SdlDisplay.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UI.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Anvil;

namespace
{
double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // Linux reports kilobytes
}

void BuildScene()
{
    SceneManager::CreateScene("Bench");
    auto& rootGo = GameObject::Create("UI Root");
    UIRoot& root = rootGo.AddComponent<UIRoot>();
    rootGo.AddComponent<UICamera>();
    const char* sprites[] = {"rounded", "circle", "star", "coin", "arrow", "check"};
    for (int i = 0; i < 200; ++i)
    {
        auto& go = GameObject::Create("Sprite", root.GetTransform());
        go.GetTransform().SetLocalPosition({float(i % 10) * 80.f - 360.f, float(i / 10) * 80.f - 800.f, 0});
        UISprite& s = go.AddComponent<UISprite>();
        s.spriteName = sprites[i % 6];
        s.SetSize(70, 70);
        s.SetColor(Color(float(i % 7) / 7.f, 0.5f, 1.f - float(i % 5) / 5.f));
    }
    for (int i = 0; i < 4; ++i)
    {
        auto& go = GameObject::Create("Label", root.GetTransform());
        go.GetTransform().SetLocalPosition({0, 700.f - float(i) * 90.f, 0});
        UILabel& l = go.AddComponent<UILabel>();
        l.SetSize(700, 80);
        l.text = "Order " + std::to_string(i + 1) + ": 250 coins";
        l.fontSize = 60;
    }
}

// aAtInit: the peak when the initialisers run, right after the display opened.
int RunGame(AppMode aMode, int aFrames, const std::string& aDataDir, double* aAtInit = nullptr)
{
    AppOptions options;
    options.mode = aMode;
    options.frames = aFrames;
    options.dataDir = aDataDir;
    options.logLevel = Severity::Error;
    Application app(options);
    app.SetDisplayFactory(&SdlDisplay::Make);
    app.OnInit(
        [aAtInit](Application&)
        {
            if (aAtInit) *aAtInit = PeakRssMb();
            return true;
        });
    app.SetSceneLoader(
        [](Application&, const std::string&)
        {
            BuildScene();
            return true;
        });
    return app.Run();
}

void BM_OffscreenGamePeakMemory(benchmark::State& aState)
{
    const std::string dataDir =
        (std::filesystem::temp_directory_path() / ("wb-bench-app-" + std::to_string(::getpid()))).string();
    const double atStart = PeakRssMb();
    double headless = 0, displayOpen = 0, offscreen = 0, longRun = 0;
    for (auto _ : aState)
    {
        if (RunGame(AppMode::Headless, 120, dataDir) != 0)
        {
            aState.SkipWithError("the headless run failed");
            break;
        }
        headless = PeakRssMb();
        if (RunGame(AppMode::Offscreen, 120, dataDir, &displayOpen) != 0)
        {
            aState.SkipWithError("the offscreen run failed (no OpenGL context here?)");
            break;
        }
        offscreen = PeakRssMb();
        // Five times as many frames must not raise the peak: nothing may pile up per frame.
        if (RunGame(AppMode::Offscreen, 600, dataDir) != 0)
        {
            aState.SkipWithError("the long offscreen run failed");
            break;
        }
        longRun = PeakRssMb();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    aState.counters["before_display_MB"] = atStart;
    aState.counters["headless_peak_MB"] = headless;
    aState.counters["display_open_MB"] = displayOpen;
    aState.counters["offscreen_peak_MB"] = offscreen;
    aState.counters["after_600_frames_MB"] = longRun;
    aState.counters["ratio"] = atStart > 0 ? offscreen / atStart : 0;
}
// One pass: the peak only grows, so a second iteration would measure nothing new.
BENCHMARK(BM_OffscreenGamePeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Runs aArgs as a new process (its output to /dev/null); its peak resident size in MB, or 0 when it failed.
double ChildPeakMb(const std::vector<std::string>& aArgs)
{
    std::vector<char*> argv;
    for (const std::string& a : aArgs)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        if (std::FILE* null = std::freopen("/dev/null", "w", stderr)) (void)null;
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::string ScratchDir(const char* aName)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("wb-bench-app-" + std::to_string(::getpid()) + "-" + aName);
    std::filesystem::remove_all(dir);
    return dir.string();
}

void BM_ShippedGamePeakMemory(benchmark::State& aState)
{
    const std::string self = "/proc/" + std::to_string(::getpid()) + "/exe";
    const std::string game = WORKBENCH_EXECUTABLE;
    double bare = 0, emptyGl = 0, headless = 0, offscreen = 0;
    for (auto _ : aState)
    {
        bare = ChildPeakMb({self, "--bare-child", "2", ScratchDir("bare")});
        emptyGl = ChildPeakMb({self, "--bare-child", "1", ScratchDir("gl")});
        headless = ChildPeakMb({game, "--headless", "--autoplay=sloppy", "--autoplay-levels", "4", "--seed",
                                "1", "--data-dir", ScratchDir("headless")});
        offscreen = ChildPeakMb({game, "--offscreen", "--autoplay", "--autoplay-levels", "1", "--seed", "1",
                                 "--data-dir", ScratchDir("offscreen")});
        if (bare <= 0 || headless <= 0) aState.SkipWithError("a headless child failed");
        if (emptyGl <= 0 || offscreen <= 0)
            aState.SkipWithError("an offscreen child failed (no OpenGL here?)");
    }
    for (const char* name : {"bare", "gl", "headless", "offscreen"})
    {
        std::error_code ignored;
        std::filesystem::remove_all(ScratchDir(name), ignored);
    }
    aState.counters["bare_app_MB"] = bare;
    aState.counters["empty_gl_MB"] = emptyGl;
    aState.counters["mesa_MB"] = emptyGl - bare;
    aState.counters["headless_game_MB"] = headless;
    aState.counters["offscreen_game_MB"] = offscreen;
    aState.counters["offscreen_beyond_mesa_MB"] = offscreen - emptyGl;
    aState.counters["ratio"] = bare > 0 ? headless / bare : 0;
}
BENCHMARK(BM_ShippedGamePeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// "--bare-child MODE DATADIR": the application with no scene, one frame (headless 2, offscreen 1).
int RunBareChild(AppMode aMode, const std::string& aDataDir)
{
    AppOptions options;
    options.mode = aMode;
    options.frames = 1;
    options.dataDir = aDataDir;
    options.logLevel = Severity::Error;
    Application app(options);
    app.SetDisplayFactory(&SdlDisplay::Make);
    return app.Run();
}
} // namespace

int main(int aArgc, char** aArgv)
{
    if (aArgc == 4 && std::strcmp(aArgv[1], "--bare-child") == 0)
        return RunBareChild(static_cast<AppMode>(std::atoi(aArgv[2])), aArgv[3]);
    benchmark::Initialize(&aArgc, aArgv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
