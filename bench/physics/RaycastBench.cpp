// Ray casts through our world against Bullet's own rayTest on the very same
// world: 1,000 rays against 200 colliders per iteration. Prints casts per
// second for both and the ratio (ours / Bullet's time). A third run casts the
// same rays through the scene facade (Physics::Raycast) against the same
// shapes as collider components.
#include "platform/base/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Anvil;

namespace
{
// One fixed set of colliders and rays is built once and timed through three query routes. Each
// generated shape goes both into a standalone physics world, queried through its wrapper and
// through the Bullet world inside it, and into scene objects, queried through the static facade.
// The benchmark functions fetch the shared set before their timed loop, so building it is not
// measured. The main function then turns the reported batch times into rates and ratios and shuts
// the scene down.
constexpr int kColliders = 200;
constexpr int kRays = 1000;
constexpr float kRayLength = 50.f;

struct Ray
{
    Vector3 from;
    Vector3 direction;
};

// Holds the standalone world and the rays; the component copies belong to the scene system, and no
// reference to them is kept here.
struct Scene
{
    PhysicsWorld world;
    std::vector<Ray> rays;

    Scene()
    {
        // The fixed seed repeats the same draws on every run. All draws share one sequence, so an
        // extra draw for one collider shifts every later collider and ray.
        Random::Seed(20240611);
        for (int i = 0; i < kColliders; ++i)
        {
            ColliderDesc d;
            const float size = Random::Range(0.3f, 2.f);
            switch (i % 3)
            {
            case 0:
                d.shape = ShapeDesc::Box({size, Random::Range(0.3f, 2.f), size});
                break;
            case 1:
                d.shape = ShapeDesc::Sphere(size * 0.5f);
                break;
            default:
                // Capsules come at i = 2, 5, 8, 11, so i % 2 alternates their direction between 0
                // and 1.
                d.shape = ShapeDesc::Capsule(size * 0.3f, size * 1.5f, i % 2);
                break;
            }
            d.position = {Random::Range(-20.f, 20.f), Random::Range(0.f, 6.f), Random::Range(-20.f, 20.f)};
            d.rotation = Math::Euler(Random::Range(0.f, 360.f), Random::Range(0.f, 360.f), 0);
            // 3 and 4 share no factor, so every 12 colliders put each shape on each layer once;
            // the 200 split into 50 a layer.
            d.layer = i % 4;
            (void)world.Create(d);
            AddObject(d);
        }
        for (int i = 0; i < kRays; ++i)
        {
            Ray r;
            r.from = {Random::Range(-22.f, 22.f), Random::Range(0.f, 8.f), Random::Range(-22.f, 22.f)};
            // The small x offset turns an all-zero draw into (0.001, 0, 0), which can be
            // normalized. Unit length matters because the Bullet run multiplies the direction by
            // the ray length to get its end point.
            r.direction = glm::normalize(
                Vector3(Random::Range(-1.f, 1.f), Random::Range(-0.3f, 0.3f), Random::Range(-1.f, 1.f)) +
                Vector3(1e-3f, 0, 0));
            rays.push_back(r);
        }
    }

    // The same collider as a scene object with a component.
    static void AddObject(const ColliderDesc& aDesc)
    {
        GameObject& go = GameObject::Create("Collider");
        go.GetTransform().SetPositionAndRotation(aDesc.position, aDesc.rotation);
        go.SetLayer(aDesc.layer);
        const ShapeDesc& s = aDesc.shape;
        if (s.type == ShapeType::Box)
            go.AddComponent<BoxCollider>().SetSize(s.size);
        else if (s.type == ShapeType::Sphere)
            go.AddComponent<SphereCollider>().SetRadius(s.radius);
        else
        {
            auto& c = go.AddComponent<CapsuleCollider>();
            c.SetRadius(s.radius);
            c.SetHeight(s.height);
            c.SetDirection(s.direction);
        }
    }
};

// Built on first use and kept until exit, so repeated calls of a benchmark function reuse the same
// colliders and rays.
Scene& Shared()
{
    static Scene s;
    return s;
}

// Layers 0..2 of 0..3: the mask matters but most colliders are candidates.
constexpr std::uint32_t kMask = 0b0111;

void BM_WrapperRaycast(benchmark::State& aState)
{
    Scene& s = Shared();
    int hits = 0;
    for (auto _ : aState)
    {
        // Restarting each iteration makes the counter the hits of one pass over the rays,
        // comparable between runs whatever their iteration counts.
        hits = 0;
        for (const Ray& r : s.rays)
        {
            PhysicsHit hit;
            if (s.world.Raycast(r.from, r.direction, kRayLength, kMask, hit)) ++hits;
            benchmark::DoNotOptimize(hit);
        }
    }
    aState.SetItemsProcessed(aState.iterations() * kRays);
    aState.counters["hits"] = hits;
}
BENCHMARK(BM_WrapperRaycast)->Unit(benchmark::kMicrosecond);

void BM_BulletRayTest(benchmark::State& aState)
{
    Scene& s = Shared();
    btDiscreteDynamicsWorld* native = s.world.Native();
    int hits = 0;
    for (auto _ : aState)
    {
        hits = 0;
        for (const Ray& r : s.rays)
        {
            const btVector3 from(r.from.x, r.from.y, r.from.z);
            // rayTest takes two end points, so direction and length are folded into one; this
            // conversion is part of the measured time.
            const Vector3 to = r.from + r.direction * kRayLength;
            const btVector3 btTo(to.x, to.y, to.z);
            // Needs to be fresh for each ray: the callback keeps the closest hit fraction so far,
            // and a reused one would reject farther hits of the next ray.
            btCollisionWorld::ClosestRayResultCallback cb(from, btTo);
            cb.m_collisionFilterMask = static_cast<int>(kMask);
            native->rayTest(from, btTo, cb);
            if (cb.hasHit()) ++hits;
            benchmark::DoNotOptimize(cb.m_hitPointWorld);
        }
    }
    aState.SetItemsProcessed(aState.iterations() * kRays);
    aState.counters["hits"] = hits;
}
BENCHMARK(BM_BulletRayTest)->Unit(benchmark::kMicrosecond);

void BM_SceneRaycast(benchmark::State& aState)
{
    Scene& s = Shared();
    int hits = 0;
    for (auto _ : aState)
    {
        hits = 0;
        for (const Ray& r : s.rays)
        {
            RaycastHit hit;
            if (Physics::Raycast(r.from, r.direction, hit, kRayLength, kMask)) ++hits;
            benchmark::DoNotOptimize(hit);
        }
    }
    aState.SetItemsProcessed(aState.iterations() * kRays);
    aState.counters["hits"] = hits;
}
BENCHMARK(BM_SceneRaycast)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double bullet = reporter.Time("BM_BulletRayTest"); bullet > 0)
    {
        // Times are microseconds per 1,000 casts.
        std::printf("\nbullet rayTest: %.0f casts/s\n", kRays / bullet * 1e6);
        for (const char* name : {"BM_WrapperRaycast", "BM_SceneRaycast"})
        {
            const double ours = reporter.Time(name);
            // A run without a positive time is skipped, which also keeps the division below valid.
            if (ours <= 0) continue;
            std::printf("%s: %.0f casts/s, ratio to bullet (time): %.2f\n", name, kRays / ours * 1e6,
                        reporter.Ratio(name, "BM_BulletRayTest"));
        }
    }
    // Ends the scene explicitly before static destruction begins, while the shared static set
    // still exists.
    SceneManager::Shutdown();
    benchmark::Shutdown();
    return 0;
}
