// One brush stamp into a 1024 x 1024 canvas, both ways, and saving a capture.
//
// BM_CpuStamp blends one soft disc of the practice brush (0.07 of the canvas
// across: 72 texels) as headless canvases do; BM_PlainDisc is the baseline: a
// plain loop over the disc's bounding box writing the colour into every texel
// whose centre is inside (target: the stamp within 2x of it).
// BM_GpuStamp draws one stamp into a 1024 x 1024 render texture through the
// offscreen GL backend and reads one texel back, so the GPU has finished;
// BM_GpuSync is that one-texel read alone (target: the stamp under 0.5 ms).
// BM_SaveOnFrame is what SaveTexture::Save costs the frame: reading the
// canvas back and queueing it; BM_SaveWritten adds waiting for the writer
// (encode and atomic write off the frame thread; target: the frame part under 50 ms).
#include "bench/support/OffscreenGpu.h"
#include "bench/support/RatioReporter.h"
#include "platform/base/Log.h"
#include "platform/paint/GpuStampPass.h"
#include "platform/paint/Paint.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/paint/SoftwareStamp.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "tools/capture/CaptureFiles.h"
#include "tools/capture/CaptureWriter.h"
#include "tools/capture/SaveTexture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

using namespace Anvil;

namespace
{
constexpr int Size = 1024;
constexpr float Diameter = 0.07f;
const Color Paint(0.85f, 0.26f, 0.18f, 1.f);

// Stamp centres walking over the canvas, so no run paints the same texels every time.
Vector2 CentreOf(int aIndex)
{
    return {0.1f + 0.8f * std::fmod(aIndex * 0.137f, 1.f), 0.1f + 0.8f * std::fmod(aIndex * 0.291f, 1.f)};
}

void BM_CpuStamp(benchmark::State& aState)
{
    std::vector<std::uint8_t> pixels(Size * Size * 4, 200);
    FalloffTable table;
    table.Build(0.55f);
    int i = 0;
    for (auto _ : aState)
    {
        const Vector2 c = CentreOf(i++) * float(Size);
        benchmark::DoNotOptimize(StampDisc({pixels, Size, Size}, c, Diameter * 0.5f * Size, Paint, table));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CpuStamp);

void BM_PlainDisc(benchmark::State& aState)
{
    std::vector<std::uint8_t> pixels(Size * Size * 4, 200);
    const std::uint8_t rgba[4] = {217, 66, 46, 255};
    const float r = Diameter * 0.5f * Size;
    int i = 0;
    for (auto _ : aState)
    {
        const Vector2 c = CentreOf(i++) * float(Size);
        const int x0 = int(c.x - r), x1 = int(c.x + r), y0 = int(c.y - r), y1 = int(c.y + r);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
            {
                const float dx = float(x) + 0.5f - c.x, dy = float(y) + 0.5f - c.y;
                if (dx * dx + dy * dy < r * r)
                    for (int k = 0; k < 4; ++k)
                        pixels[(std::size_t(y) * Size + x) * 4 + k] = rgba[k];
            }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainDisc);

void BM_GpuStamp(benchmark::State& aState)
{
    const Bench::OffscreenGpu gpu;
    if (!gpu.backend) return aState.SkipWithError(("no offscreen GL: " + gpu.error).c_str());
    RenderTexture canvas(Size, Size, 0);
    GpuStampPass pass;
    PaintBrush brush;
    brush.size = Diameter;
    brush.color = Paint;
    std::vector<std::uint8_t> texel;
    RenderBackend& gl = RenderBackend::Active();
    int i = 0;
    for (auto _ : aState)
    {
        const Vector2 centre[] = {CentreOf(i++)};
        pass.Draw(gl, canvas, centre, brush);
        gl.ReadPixels(&canvas, {0, 0, 1, 1}, texel);
    }
}
BENCHMARK(BM_GpuStamp)->Unit(benchmark::kMicrosecond);

void BM_GpuSync(benchmark::State& aState)
{
    const Bench::OffscreenGpu gpu;
    if (!gpu.backend) return aState.SkipWithError(("no offscreen GL: " + gpu.error).c_str());
    RenderTexture canvas(Size, Size, 0);
    std::vector<std::uint8_t> texel;
    RenderBackend& gl = RenderBackend::Active();
    gl.ReadPixels(&canvas, {0, 0, 1, 1}, texel);
    for (auto _ : aState)
        gl.ReadPixels(&canvas, {0, 0, 1, 1}, texel);
}
BENCHMARK(BM_GpuSync)->Unit(benchmark::kMicrosecond);

// A painted board on the GPU and its saver, captures going to a scratch folder.
struct SaveScene
{
    SaveScene()
    {
        RegisterPaintTypes();
        SceneManager::CreateScene("Bench");
        folder = std::filesystem::temp_directory_path() / "workbench-bench-captures";
        Kiln::CaptureFiles::SetFolder(folder.string());
        GameObject& board = GameObject::Create("Board");
        PrimitiveDesc box;
        box.unwrap = true;
        board.AddComponent<MeshFilter>().SetPrimitive(box);
        board.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>("Lit"));
        canvas = &board.AddComponent<PaintCanvas>();
        canvas->Setup();
        PaintBrush brush;
        std::vector<Vector2> strokes;
        for (int i = 0; i < 200; ++i)
            strokes.push_back(CentreOf(i));
        canvas->Stamp(strokes, brush);
        GameObject& go = GameObject::Create("Saver");
        go.SetActive(false);
        saver = &go.AddComponent<Kiln::SaveTexture>();
        saver->NameTexture = "Bench";
        saver->sceneObjects.push_back(&board);
        go.SetActive(true);
    }
    ~SaveScene()
    {
        Kiln::CaptureWriter::Flush();
        SceneManager::Shutdown();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    PaintCanvas* canvas = nullptr;
    Kiln::SaveTexture* saver = nullptr;
};

void BM_SaveOnFrame(benchmark::State& aState)
{
    const Bench::OffscreenGpu gpu;
    if (!gpu.backend) return aState.SkipWithError(("no offscreen GL: " + gpu.error).c_str());
    SaveScene scene;
    for (auto _ : aState)
    {
        scene.saver->Save();
        aState.PauseTiming();
        Kiln::CaptureWriter::Flush();
        aState.ResumeTiming();
    }
}
BENCHMARK(BM_SaveOnFrame)->Unit(benchmark::kMillisecond);

void BM_SaveWritten(benchmark::State& aState)
{
    const Bench::OffscreenGpu gpu;
    if (!gpu.backend) return aState.SkipWithError(("no offscreen GL: " + gpu.error).c_str());
    SaveScene scene;
    for (auto _ : aState)
    {
        scene.saver->Save();
        Kiln::CaptureWriter::Flush();
    }
}
BENCHMARK(BM_SaveWritten)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Log::SetMinSeverity(Severity::Warning); // a line per save would bury the figures
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.Time("BM_PlainDisc") > 0)
        std::printf("\nCPU stamp over the plain disc fill: %.2fx\n",
                    reporter.Ratio("BM_CpuStamp", "BM_PlainDisc"));
    if (const double stamp = reporter.Time("BM_GpuStamp"); stamp > 0)
        std::printf("GPU stamp, finished: %.3f ms (of which the one-texel read-back: %.3f ms)\n",
                    stamp / 1000.0, reporter.Time("BM_GpuSync") / 1000.0);
    if (const double frame = reporter.Time("BM_SaveOnFrame"); frame > 0)
        std::printf("Saving a capture: %.1f ms on the frame, %.1f ms until written\n", frame,
                    reporter.Time("BM_SaveWritten"));
    benchmark::Shutdown();
    return 0;
}
