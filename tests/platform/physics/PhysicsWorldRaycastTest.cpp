/*
 * Casts rays and line segments into small worlds and checks what they hit, where, and at what
 * distance. A table of cases drives one parameterised test over boxes, spheres, capsules and
 * meshes placed at z = 5, with the expected hit given for each. A second group lines up boxes
 * along the z axis to check masks, triggers, ordering, precision and degenerate input, and a last
 * test feeds in broken meshes. The queries run without a step, so changes to colliders must show
 * at once.
 */
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Anvil;

namespace
{
constexpr float kTol = 1e-4f;

ColliderDesc At(const ShapeDesc& aShape, const Vector3& aPosition,
                const Quaternion& aRotation = Math::Identity())
{
    ColliderDesc d;
    d.shape = aShape;
    d.position = aPosition;
    d.rotation = aRotation;
    return d;
}

// Two front faces (towards -z) at z = 0 and z = 2, in one mesh.
std::shared_ptr<CollisionMesh> TwoQuads()
{
    auto m = std::make_shared<CollisionMesh>();
    for (float z : {0.f, 2.f})
    {
        // Each quad adds four vertices, so the second starts at base 4 and gets the indices 4, 6,
        // 5 and 4, 7, 6. This winding makes the faces look towards -z; reversing it would turn the
        // front-face cases into misses.
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        m->vertices.insert(m->vertices.end(), {{-1, -1, z}, {1, -1, z}, {1, 1, z}, {-1, 1, z}});
        m->indices.insert(m->indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    return m;
}

std::shared_ptr<CollisionMesh> Cube(float aHalf)
{
    auto m = std::make_shared<CollisionMesh>();
    // The three low bits of i choose the signs of x, y and z: i = 5 is binary 101 and gives (+, -,
    // +). The indices below list just the two z faces, and the hull closes the four sides.
    for (int i = 0; i < 8; ++i)
        m->vertices.push_back({(i & 1) ? aHalf : -aHalf, (i & 2) ? aHalf : -aHalf, (i & 4) ? aHalf : -aHalf});
    // Only the hull is used, so the faces need not be listed in any particular order.
    m->indices = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7};
    return m;
}

ShapeDesc Scaled(ShapeDesc aShape, const Vector3& aScale)
{
    aShape.scale = aScale;
    return aShape;
}

struct RayCase
{
    std::string name;
    ColliderDesc collider;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    bool hit;
    // Left at zero for a miss, where the test returns before it reads this or the next two fields.
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    float tolerance = kTol;
};

// A ray that starts inside a box, sphere or capsule is expected to miss, and so is one that meets
// a mesh from behind. A capsule's height includes its caps: height 3 at y = 0 ends at y = 1.5. Its
// axis is y unless the third argument picks x (0) or z (2).
std::vector<RayCase> ShapeCases()
{
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3 fwd(0, 0, 1);
    // The capsule of radius 0.5 and height 3 has its upper cap centred at y = 1. A ray at y = 1.2
    // passes 0.2 off that centre, so it meets the cap sqrt(0.25 - 0.04) = 0.458 in front of z = 5,
    // at about 4.542.
    const float capZ = 5.f - std::sqrt(0.25f - 0.04f);
    // BoxRotated turns its x size of 1 onto z, so the face is at 5 - 0.5 = 4.5. BoxCentreOffset
    // has its centre at z = 6, and the half turn brings it to 4, which gives faces at 5 and 3.
    // BoxDiagonal covers 2 in x and 0.2 in z, hence sqrt(4.04). SphereScaledByLargestAxis takes
    // the factor 2, so its radius is 1. SphereJustMissed passes at a squared distance of 0.2401 +
    // 0.01 = 0.2501, just over 0.25. MeshScaled doubles the second quad's offset to 4 and hits it
    // at z = 9.
    return {
        {"BoxFace",
         At(ShapeDesc::Box({2, 2, 2}), {0, 0, 5}),
         {0, 0, 0},
         fwd,
         inf,
         true,
         {0, 0, 4},
         {0, 0, -1},
         4},
        {"BoxOffCentre",
         At(ShapeDesc::Box({2, 2, 2}), {0, 0, 5}),
         {0.9f, -0.7f, 0},
         fwd,
         100,
         true,
         {0.9f, -0.7f, 4},
         {0, 0, -1},
         4},
        {"BoxRotated",
         At(ShapeDesc::Box({1, 2, 4}), {0, 0, 5}, Math::Euler(0, 90, 0)),
         {0, 0, 0},
         fwd,
         inf,
         true,
         {0, 0, 4.5f},
         {0, 0, -1},
         4.5f},
        {"BoxCentreOffset",
         At(ShapeDesc::Box({2, 2, 2}, {0, 0, 1}), {0, 0, 5}),
         {0, 0, 0},
         fwd,
         inf,
         true,
         {0, 0, 5},
         {0, 0, -1},
         5},
        {"BoxCentreOffsetRotates",
         At(ShapeDesc::Box({2, 2, 2}, {0, 0, 1}), {0, 0, 5}, Math::Euler(0, 180, 0)),
         {0, 0, 0},
         fwd,
         inf,
         true,
         {0, 0, 3},
         {0, 0, -1},
         3},
        {"BoxScaled",
         At(Scaled(ShapeDesc::Box({1, 1, 1}), {1, 1, 3}), {0, 0, 5}),
         {0, 0, 0},
         fwd,
         inf,
         true,
         {0, 0, 3.5f},
         {0, 0, -1},
         3.5f},
        {"BoxSideFromAbove",
         At(ShapeDesc::Box({2, 2, 2}), {0, 0, 5}),
         {0.5f, 10, 5.5f},
         {0, -1, 0},
         inf,
         true,
         {0.5f, 1, 5.5f},
         {0, 1, 0},
         9},
        {"BoxDiagonal",
         At(ShapeDesc::Box({2, 2, 2}), {0, 0, 5}),
         {-3, 0, 5},
         {1, 0, 0.1f},
         inf,
         true,
         {-1, 0, 5.2f},
         {-1, 0, 0},
         std::sqrt(4.04f)},
        {"BoxTooShort", At(ShapeDesc::Box({2, 2, 2}), {0, 0, 5}), {0, 0, 0}, fwd, 3.9f, false},
        {"BoxPointingAway", At(ShapeDesc::Box({2, 2, 2}), {0, 0, 5}), {0, 0, 0}, -fwd, inf, false},
        {"BoxFromInside", At(ShapeDesc::Box({2, 2, 2}), {0, 0, 5}), {0, 0, 5}, fwd, inf, false},
        {"BoxGrazingMiss", At(ShapeDesc::Box({2, 2, 2}), {0, 0, 5}), {1.01f, 0, 0}, fwd, inf, false},
        {"SphereCentre",
         At(ShapeDesc::Sphere(1), {0, 0, 5}),
         {0, 0, 0},
         fwd,
         inf,
         true,
         {0, 0, 4},
         {0, 0, -1},
         4},
        {"SphereOffAxis",
         At(ShapeDesc::Sphere(1), {0, 0, 5}),
         {0.6f, 0, 0},
         fwd,
         inf,
         true,
         {0.6f, 0, 4.2f},
         {0.6f, 0, -0.8f},
         4.2f},
        {"SphereCentreOffset",
         At(ShapeDesc::Sphere(0.5f, {0, 0, -1}), {0, 0, 5}),
         {0, 0, 0},
         fwd,
         inf,
         true,
         {0, 0, 3.5f},
         {0, 0, -1},
         3.5f},
        {"SphereScaledByLargestAxis",
         At(Scaled(ShapeDesc::Sphere(0.5f), {1, 2, 1}), {0, 0, 5}),
         {0, 0, 0},
         fwd,
         inf,
         true,
         {0, 0, 4},
         {0, 0, -1},
         4},
        {"SphereJustMissed", At(ShapeDesc::Sphere(0.5f), {0, 0, 5}), {0.49f, 0.1f, 0}, fwd, inf, false},
        {"SphereFromInside", At(ShapeDesc::Sphere(1), {0, 0, 5}), {0, 0.5f, 5}, fwd, inf, false},
        {"CapsuleSide",
         At(ShapeDesc::Capsule(0.5f, 3), {0, 0, 5}),
         {0, 0.8f, 0},
         fwd,
         inf,
         true,
         {0, 0.8f, 4.5f},
         {0, 0, -1},
         4.5f},
        {"CapsuleCap",
         At(ShapeDesc::Capsule(0.5f, 3), {0, 0, 5}),
         {0, 1.2f, 0},
         fwd,
         inf,
         true,
         {0, 1.2f, capZ},
         glm::normalize(Vector3(0, 0.2f, capZ - 5)),
         capZ},
        {"CapsuleTop",
         At(ShapeDesc::Capsule(0.5f, 3), {0, 0, 5}),
         {0, 10, 5},
         {0, -1, 0},
         inf,
         true,
         {0, 1.5f, 5},
         {0, 1, 0},
         8.5f},
        {"CapsuleAlongX",
         At(ShapeDesc::Capsule(0.5f, 2, 0), {0, 0, 5}),
         {-10, 0, 5},
         {1, 0, 0},
         inf,
         true,
         {-1, 0, 5},
         {-1, 0, 0},
         9},
        {"CapsuleAlongZ",
         At(ShapeDesc::Capsule(0.5f, 4, 2), {0, 0, 5}),
         {0, 0, 0},
         fwd,
         inf,
         true,
         {0, 0, 3},
         {0, 0, -1},
         3},
        {"CapsuleShorterThanCaps",
         At(ShapeDesc::Capsule(1, 0.5f), {0, 0, 5}),
         {0, 0, 0},
         fwd,
         inf,
         true,
         {0, 0, 4},
         {0, 0, -1},
         4},
        {"CapsuleScaled",
         At(Scaled(ShapeDesc::Capsule(0.5f, 2), {2, 1, 1}), {0, 0, 5}),
         {0, 0, 0},
         fwd,
         inf,
         true,
         {0, 0, 4},
         {0, 0, -1},
         4},
        {"CapsuleRotated",
         At(ShapeDesc::Capsule(0.5f, 4), {0, 0, 5}, Math::Euler(90, 0, 0)),
         {0, 0, 0},
         fwd,
         inf,
         true,
         {0, 0, 3},
         {0, 0, -1},
         3},
        {"CapsuleFromInside", At(ShapeDesc::Capsule(0.5f, 3), {0, 0, 5}), {0, 1.2f, 5}, fwd, inf, false},
        {"MeshFrontFace",
         At(ShapeDesc::Mesh(TwoQuads()), {0, 0, 5}),
         {0.3f, 0.2f, 0},
         fwd,
         inf,
         true,
         {0.3f, 0.2f, 5},
         {0, 0, -1},
         5},
        {"MeshRotated",
         At(ShapeDesc::Mesh(TwoQuads()), {0, 0, 5}, Math::Euler(0, 180, 0)),
         {0, 0, 10},
         -fwd,
         inf,
         true,
         {0, 0, 5},
         {0, 0, 1},
         5},
        {"MeshBackFaceOnly", At(ShapeDesc::Mesh(TwoQuads()), {0, 0, 5}), {0, 0, 20}, -fwd, inf, false},
        {"MeshScaled",
         At(Scaled(ShapeDesc::Mesh(TwoQuads()), {1, 1, 2}), {0, 0, 5}),
         {0, 0, 5.5f},
         fwd,
         inf,
         true,
         {0, 0, 9},
         {0, 0, -1},
         3.5f},
        {"ConvexMesh",
         At(ShapeDesc::Mesh(Cube(1), true), {0, 0, 5}),
         {0, 0, 0},
         fwd,
         inf,
         true,
         {0, 0, 4},
         {0, 0, -1},
         4,
         0.01f},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RayCase;
// a failing case is then printed by name instead of as raw bytes.
void PrintTo(const RayCase& aCase, std::ostream* aOut)
{
    *aOut << aCase.name;
}

class ShapeRay : public ::testing::TestWithParam<RayCase>
{
};
} // namespace

TEST_P(ShapeRay, HitPointNormalAndDistance)
{
    const RayCase& c = GetParam();
    PhysicsWorld world;
    const ColliderId id = world.Create(c.collider);
    // Something far off the rays makes the world's bounds larger than the shape, as in a real scene.
    (void)world.Create(At(ShapeDesc::Box({1, 1, 1}), {60, -40, 50}));
    PhysicsHit hit;
    const bool got = world.Raycast(c.origin, c.direction, c.maxDistance, PhysicsLayers::All, hit);
    ASSERT_EQ(got, c.hit);
    if (!c.hit) return;
    EXPECT_EQ(hit.collider, id);
    EXPECT_NEAR(hit.distance, c.distance, c.tolerance);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(hit.point[i], c.point[i], c.tolerance) << "point axis " << i;
        // Normals get ten times the tolerance of the point: 1e-3 by default, 0.1 for the convex
        // mesh.
        EXPECT_NEAR(hit.normal[i], c.normal[i], c.tolerance * 10) << "normal axis " << i;
    }
    // The same segment as a line cast, and a line stopping short of the hit.
    PhysicsHit line;
    // Linecast takes an end point, so the direction needs length 1 before it is multiplied by a
    // distance; BoxDiagonal's (1, 0, 0.1) is about 1.005 long. For a hit at 4, the line to 4.01
    // must hit and the line to 3.99 must not.
    const Vector3 dir = glm::normalize(c.direction);
    ASSERT_TRUE(world.Linecast(c.origin, c.origin + dir * (c.distance + 0.01f), PhysicsLayers::All, line));
    EXPECT_NEAR(line.distance, hit.distance, 1e-4f);
    EXPECT_FALSE(world.Linecast(c.origin, c.origin + dir * (c.distance - 0.01f), PhysicsLayers::All, line));
}

// The name of a case becomes part of the test's name, so it has to be unique and made of letters
// and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeRay, ::testing::ValuesIn(ShapeCases()),
                         [](const auto& aInfo) { return aInfo.param.name; });

class WorldQueries : public ::testing::Test
{
  protected:
    PhysicsWorld world;

    // The box is 1 deep, so its front face is at aZ - 0.5: a box at 3 is hit at distance 2.5.
    ColliderId BoxAt(float aZ, int aLayer, bool aTrigger = false)
    {
        ColliderDesc d = At(ShapeDesc::Box({2, 2, 1}), {0, 0, aZ});
        d.layer = aLayer;
        d.isTrigger = aTrigger;
        return world.Create(d);
    }
    // A miss gives a default id, which the tests recognise with IsNone. UseGlobal leaves the
    // choice about triggers to the world's own setting.
    ColliderId FirstHit(std::uint32_t aMask, QueryTriggers aTriggers = QueryTriggers::UseGlobal)
    {
        PhysicsHit hit;
        if (!world.Raycast({0, 0, 0}, {0, 0, 1}, 100, aMask, hit, aTriggers)) return {};
        return hit.collider;
    }
};

TEST_F(WorldQueries, LayerMaskPicksTheNearestColliderOnAllowedLayers)
{
    const ColliderId near = BoxAt(3, 0);
    // Nearest of the four with its face at z = 1, so All finds it first, while DefaultRaycast
    // leaves its layer out and reaches the box at 3.
    const ColliderId ignored = BoxAt(1.5f, PhysicsLayers::IgnoreRaycast);
    const ColliderId middle = BoxAt(6, 3);
    const ColliderId far = BoxAt(9, 31);
    EXPECT_EQ(FirstHit(PhysicsLayers::All), ignored);
    EXPECT_EQ(FirstHit(PhysicsLayers::DefaultRaycast), near);
    EXPECT_EQ(FirstHit(1u << 3), middle);
    // Bit n of the mask stands for layer n, and 31 is the top bit, so the shift is done on an
    // unsigned 1.
    EXPECT_EQ(FirstHit(1u << 31), far);
    EXPECT_EQ(FirstHit((1u << 3) | (1u << 31)), middle);
    EXPECT_TRUE(FirstHit(1u << 7).IsNone());
    EXPECT_TRUE(FirstHit(0).IsNone());

    world.SetLayer(near, 7);
    EXPECT_EQ(FirstHit(1u << 7), near);
    // The box at 3 is masked out by its new layer and the one at 1.5 by the default mask, so the
    // ray gets as far as z = 5.5.
    EXPECT_EQ(FirstHit(PhysicsLayers::DefaultRaycast & ~(1u << 7)), middle);
}

TEST_F(WorldQueries, TriggersAreHitUnlessTheQueryOrTheWorldSaysOtherwise)
{
    const ColliderId trigger = BoxAt(2, 0, true);
    const ColliderId solid = BoxAt(5, 0);
    EXPECT_EQ(FirstHit(PhysicsLayers::All), trigger);
    EXPECT_EQ(FirstHit(PhysicsLayers::All, QueryTriggers::Ignore), solid);
    // From here UseGlobal skips triggers. A mode given with the query wins over the world either
    // way: Ignore above while the world allows triggers, Collide below while it does not.
    world.SetQueriesHitTriggers(false);
    EXPECT_EQ(FirstHit(PhysicsLayers::All), solid);
    EXPECT_EQ(FirstHit(PhysicsLayers::All, QueryTriggers::Collide), trigger);
}

TEST_F(WorldQueries, DisabledDestroyedAndTeleportedCollidersAreSeenAtOnce)
{
    const ColliderId a = BoxAt(3, 0);
    const ColliderId b = BoxAt(6, 0);
    world.SetEnabled(a, false);
    EXPECT_EQ(FirstHit(PhysicsLayers::All), b);
    world.SetEnabled(a, true);
    EXPECT_EQ(FirstHit(PhysicsLayers::All), a);
    // This puts the face of a at 7.5, behind that of b at 5.5. No step runs in this test, so each
    // answer shows the change made just before it.
    world.Teleport(a, {0, 0, 8}, Math::Identity());
    EXPECT_EQ(FirstHit(PhysicsLayers::All), b);
    world.Destroy(b);
    EXPECT_FALSE(world.IsValid(b));
    EXPECT_EQ(FirstHit(PhysicsLayers::All), a);
    world.Destroy(a);
    EXPECT_TRUE(FirstHit(PhysicsLayers::All).IsNone());
    EXPECT_EQ(world.Count(), 0u);
}

TEST_F(WorldQueries, RaycastAllListsEachColliderOnceNearestFirst)
{
    // Created out of order, so the expected order cannot come from creation. The ray crosses front
    // faces of the mesh at z = 5 and z = 7, yet the mesh gives one entry, for the nearer face.
    const ColliderId far = BoxAt(9, 0);
    const ColliderId mesh = world.Create(At(ShapeDesc::Mesh(TwoQuads()), {0, 0, 5}));
    const ColliderId near = BoxAt(3, 4);
    std::vector<PhysicsHit> hits;
    ASSERT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, PhysicsLayers::All, hits), 3u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_NEAR(hits[0].distance, 2.5f, kTol);
    EXPECT_EQ(hits[1].collider, mesh);
    EXPECT_NEAR(hits[1].distance, 5.f, kTol);
    EXPECT_NEAR(hits[1].point.z, 5.f, kTol);
    EXPECT_EQ(hits[2].collider, far);
    EXPECT_NEAR(hits[2].point.z, 8.5f, kTol);

    EXPECT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, 1u << 4, hits), 1u);
    // The faces are at 2.5, 5 and 8.5, so a length of 4 reaches the first alone.
    EXPECT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, 1}, 4, PhysicsLayers::All, hits), 1u);
    EXPECT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, -1}, 100, PhysicsLayers::All, hits), 0u);
}

TEST_F(WorldQueries, FarHitsStayPrecise)
{
    // The front face is at 2000. Floats near that value are about 0.00012 apart, so the allowed
    // 0.001 is some eight representable steps, even with a ray of infinite length.
    BoxAt(2000.5f, 0);
    BoxAt(-10, 0);
    PhysicsHit hit;
    ASSERT_TRUE(world.Raycast({0.25f, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity(),
                              PhysicsLayers::All, hit));
    EXPECT_NEAR(hit.distance, 2000.f, 1e-3f);
}

TEST_F(WorldQueries, DegenerateRaysHitNothing)
{
    BoxAt(3, 0);
    PhysicsHit hit;
    // NaN compares false with every number, so a range check such as distance < 0 does not catch
    // it; it has to be rejected in its own right.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 100, PhysicsLayers::All, hit));
    EXPECT_FALSE(world.Raycast({nan, 0, 0}, {0, 0, 1}, 100, PhysicsLayers::All, hit));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, -1, PhysicsLayers::All, hit));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, nan, PhysicsLayers::All, hit));
    EXPECT_FALSE(world.Linecast({0, 0, 0}, {0, 0, 0}, PhysicsLayers::All, hit));
    // A direction that is not unit length still measures distance in world units.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 7}, 100, PhysicsLayers::All, hit));
    // The face is 2.5 away. Counting in lengths of the given direction would give 2.5 / 7, about
    // 0.36.
    EXPECT_NEAR(hit.distance, 2.5f, kTol);
}

TEST(WorldMeshes, BrokenMeshesAreReportedAndCollideWithNothing)
{
    struct Case
    {
        std::string name;
        CollisionMesh mesh;
        std::string message;
    };
    // In the third case three vertices allow the indices 0 to 2, so the 3 at position 2 is one too
    // far.
    const std::vector<Case> cases = {
        {"empty", {}, "has no triangles"},
        {"partial triangle", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1}}, "not a whole number of triangles"},
        {"index past the end",
         {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}},
         "index 2 is 3, past the 3 vertices"},
        {"NaN vertex",
         {{{0, 0, 0}, {1, 0, 0}, {0, std::numeric_limits<float>::quiet_NaN(), 0}}, {0, 1, 2}},
         "non-finite vertex"},
    };
    for (const Case& c : cases)
    {
        // Capturing starts before the world exists, so errors raised while the collider is created
        // are counted.
        Anvil::Test::LogCapture log;
        PhysicsWorld world;
        const ColliderId id =
            world.Create(At(ShapeDesc::Mesh(std::make_shared<CollisionMesh>(c.mesh)), {0, 0, 5}));
        // A broken mesh still yields a valid collider; the problem shows as exactly one error in
        // the log, not as a failed Create.
        EXPECT_TRUE(world.IsValid(id)) << c.name;
        EXPECT_EQ(log.Count(Severity::Error, c.message), 1) << c.name << "\n" << log.Dump();
        PhysicsHit hit;
        EXPECT_FALSE(world.Raycast({0.1f, 0.1f, 0}, {0, 0, 1}, 100, PhysicsLayers::All, hit)) << c.name;
    }
}
