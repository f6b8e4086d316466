// Baking a trail of 2,000 points: BM_BakeMesh builds the camera-facing
// ribbon into a mesh (what the renderer does per camera each frame);
// BM_BakeObject is the whole bake a tool asks for: the ribbon, moved into
// the parent's space, on a new "Trail" object with a MeshFilter and a
// MeshRenderer (target: under 2 ms). The baseline writes the same vertex
// and index arrays with one fixed side vector and colour, no curve, gradient
// or per-vertex facing: the floor of the work. BM_BakeOverPlain times both
// alternately and reports their fastest runs and the ratio.
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

using namespace Anvil;

namespace
{
// Every benchmark here builds its own TrailScene before its timed loop, so laying the trail is
// never part of the time. The loops then only read that trail and write ribbons into meshes kept
// from pass to pass, or into a new object that is destroyed again. The library may call a
// benchmark function more than once, and each call starts from a fresh scene.
constexpr int Points = 2000;

// Only one may be alive at a time: the constructor and the destructor both shut down the one
// shared SceneManager, which would pull the objects from under another instance.
struct TrailScene
{
    TrailScene()
    {
        SceneManager::Shutdown();
        SceneManager::CreateScene("Bench");
        GameObject& eye = GameObject::Create("Main Camera");
        eye.GetTransform().SetPosition({0, 5, -8});
        eye.GetTransform().LookAt({0, 0, 0});
        camera = &eye.AddComponent<Camera>();
        parent = &GameObject::Create("Piece").GetTransform();
        // Off the origin, so moving the ribbon into the parent's space has a real offset to apply.
        parent->SetPosition({0.5f, 0, 0});
        trail = &GameObject::Create("Pencil").AddComponent<TrailRenderer>();
        // The loop below advances 2000 * 0.001 = 2 in all, far below this lifetime, so the first
        // points are not dropped for age while the last are laid.
        trail->SetTime(1e6f);
        trail->SetMinVertexDistance(0.001f);
        trail->SetWidthCurve(Curve::Linear(1.f, 0.3f));
        trail->SetColorGradient(Gradient::Linear(Color::White(), Color(1, 1, 1, 0)));
        for (int i = 0; i < Points; ++i)
        {
            // A widening spiral: the angle runs from 0 to 19.99 radians, a little over three
            // turns, and the radius from 1 to about 3. Neighbouring points are at least 0.01
            // apart, ten times the minimum vertex distance set above.
            const float a = float(i) * 0.01f;
            trail->GetTransform().SetPosition(
                {std::cos(a) * (1.f + a * 0.1f), 0.f, std::sin(a) * (1.f + a * 0.1f)});
            trail->Advance(0.001f);
        }
        trail->SetEmitting(false);
    }
    ~TrailScene() { SceneManager::Shutdown(); }
    // Borrowed pointers into the scene, valid until the SceneManager shuts down.
    Camera* camera = nullptr;
    Transform* parent = nullptr;
    TrailRenderer* trail = nullptr;
};

// Needs at least one point, as n - 1 is unsigned. The arrays are allocated anew on every call, so
// that cost belongs to the baseline.
void PlainRibbon(const TrailRenderer& aTrail, Mesh& aOut)
{
    const std::size_t n = aTrail.Points().size();
    std::vector<Vector3> positions(n * 2), normals(n * 2, Vector3(0, 1, 0));
    std::vector<Vector2> uvs(n * 2);
    std::vector<Color> colors(n * 2, Color::White());
    std::vector<std::uint32_t> triangles;
    triangles.reserve((n - 1) * 6);
    const Vector3 side(0.05f, 0, 0);
    for (std::size_t i = 0; i < n; ++i)
    {
        const Vector3 p = aTrail.Points()[i].position;
        positions[i * 2] = p - side;
        positions[i * 2 + 1] = p + side;
        uvs[i * 2] = {float(i) / float(n), 0.f};
        uvs[i * 2 + 1] = {float(i) / float(n), 1.f};
        if (i + 1 < n)
        {
            // Point i owns vertices 2i and 2i + 1, and the last point starts no quad. For i = 0
            // the triangles are 0, 1, 2 and 1, 3, 2; 2000 points give 4000 vertices and 1999 * 6 =
            // 11994 indices.
            const auto a = static_cast<std::uint32_t>(i * 2);
            triangles.insert(triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    aOut.SetVertices(std::move(positions));
    aOut.SetNormals(std::move(normals));
    aOut.SetUVs(std::move(uvs));
    aOut.SetColors(std::move(colors));
    aOut.SetTriangles(std::move(triangles));
}

void BM_BakeMesh(benchmark::State& aState)
{
    TrailScene scene;
    Mesh mesh;
    for (auto _ : aState)
    {
        scene.trail->BakeMesh(mesh, scene.camera);
        benchmark::DoNotOptimize(mesh.GetVertices().data());
    }
    aState.counters["vertices"] = double(mesh.VertexCount());
}

void BM_BakeObject(benchmark::State& aState)
{
    TrailScene scene;
    for (auto _ : aState)
    {
        GameObject& baked = scene.trail->Bake(scene.parent, scene.camera);
        benchmark::DoNotOptimize(&baked);
        // The clock stops while the baked object is removed, so the time covers the bake alone and
        // the scene does not grow from pass to pass.
        aState.PauseTiming();
        Object::Destroy(&baked);
        SceneManager::Flush();
        aState.ResumeTiming();
    }
}

void BM_PlainRibbon(benchmark::State& aState)
{
    TrailScene scene;
    Mesh mesh;
    for (auto _ : aState)
    {
        PlainRibbon(*scene.trail, mesh);
        benchmark::DoNotOptimize(mesh.GetVertices().data());
    }
}

void BM_BakeOverPlain(benchmark::State& aState)
{
    using Clock = std::chrono::steady_clock;
    TrailScene scene;
    Mesh baked, plain;
    // Larger than any real time, so the first pass always replaces both.
    double fastestBake = 1e30, fastestPlain = 1e30;
    for (auto _ : aState)
    {
        const auto t0 = Clock::now();
        scene.trail->BakeMesh(baked, scene.camera);
        benchmark::DoNotOptimize(baked.GetVertices().data());
        // Ends the bake's span and starts the plain one's. Taking turns within a pass exposes both
        // to the same machine conditions, and keeping the minimum discards passes slowed by other
        // work.
        const auto t1 = Clock::now();
        PlainRibbon(*scene.trail, plain);
        benchmark::DoNotOptimize(plain.GetVertices().data());
        const auto t2 = Clock::now();
        fastestBake = std::min(fastestBake, std::chrono::duration<double, std::micro>(t1 - t0).count());
        fastestPlain = std::min(fastestPlain, std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    aState.counters["bake_us"] = fastestBake;
    aState.counters["plain_us"] = fastestPlain;
    aState.counters["ratio"] = fastestBake / fastestPlain;
}
} // namespace

BENCHMARK(BM_BakeMesh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BakeObject)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRibbon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BakeOverPlain)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
