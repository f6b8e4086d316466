/*
 * Casts rays with PickMesh at quads simple enough to work out the answer by hand, and compares the
 * MeshHit it fills in. The cases go from a quad at the origin, to one that is scaled, turned and
 * moved, to rays that must miss, to two stacked layers. Where a hit is expected, the return value
 * is asserted first, because the fields are only meaningful after a success.
 */
#include "platform/paint/MeshPick.h"

#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
struct PickCase
{
    const char* what;
    Vector3 at; // where the ray from (x, y, -5) straight along +Z meets the quad
    Vector2 uv;
};

// A 2 x 2 quad at the origin facing -Z: uv ((x + 1) / 2, (y + 1) / 2).
TEST(MeshPickTest, TheRayFindsTheTexelItMeets)
{
    const auto quad = Primitives::Quad({2, 2});
    const PickCase cases[] = {{"centre", {0, 0, 0}, {0.5f, 0.5f}},
                              {"lower left", {-0.9f, -0.8f, 0}, {0.05f, 0.1f}},
                              {"upper right", {0.5f, 0.75f, 0}, {0.75f, 0.875f}}};
    for (const PickCase& c : cases)
    {
        MeshHit hit;
        // The rays start at z = -5 and meet the plane z = 0 head on, so the distance is 5 wherever
        // they land.
        ASSERT_TRUE(PickMesh(*quad, Matrix4(1.f), Ray({c.at.x, c.at.y, -5.f}, {0, 0, 1}), 100.f, hit))
            << c.what;
        EXPECT_NEAR(hit.uv.x, c.uv.x, 1e-5f) << c.what;
        EXPECT_NEAR(hit.uv.y, c.uv.y, 1e-5f) << c.what;
        EXPECT_NEAR(hit.distance, 5.f, 1e-5f) << c.what;
        EXPECT_GE(hit.triangle, 0);
        EXPECT_NEAR(hit.barycentric.x + hit.barycentric.y + hit.barycentric.z, 1.f, 1e-5f);
    }
}

TEST(MeshPickTest, APlacedMeshIsMetWhereItIsDrawnAndItsGradientPredictsNeighbours)
{
    const auto quad = Primitives::Quad({2, 2});
    // Twice as wide, turned a quarter about Y (now facing -X), moved to x = 3.
    const Matrix4 m = glm::translate(Matrix4(1.f), Vector3(3, 0, 0)) * glm::mat4_cast(Math::Euler(0, 90, 0)) *
                      glm::scale(Matrix4(1.f), Vector3(2, 1, 1));
    MeshHit hit;
    ASSERT_TRUE(PickMesh(*quad, m, Ray({-2, 0.5f, 0}, {1, 0, 0}), 100.f, hit));
    EXPECT_NEAR(hit.point.x, 3.f, 1e-4f);
    EXPECT_NEAR(hit.distance, 5.f, 1e-4f);
    EXPECT_NEAR(hit.uv.y, 0.75f, 1e-4f);
    // Only the axis is checked, so a normal pointing either way along X passes.
    EXPECT_NEAR(std::abs(hit.normal.x), 1.f, 1e-4f);
    MeshHit other;
    // Still on the quad, whose width now spans z from -2 to 2: z = 1.3 is x = -0.65 on the mesh,
    // so u is 0.175, and y = -0.5 gives v 0.25. The quad is flat and its uv linear, so one
    // gradient holds for both triangles.
    ASSERT_TRUE(PickMesh(*quad, m, Ray({-2, -0.5f, 1.3f}, {1, 0, 0}), 100.f, other));
    const Vector2 predicted = hit.Predict(other.point);
    EXPECT_NEAR(predicted.x, other.uv.x, 1e-4f);
    EXPECT_NEAR(predicted.y, other.uv.y, 1e-4f);
}

TEST(MeshPickTest, MissesBeyondTheMeshOrTheDistanceOrWithBrokenInput)
{
    const auto quad = Primitives::Quad({2, 2});
    MeshHit hit;
    EXPECT_FALSE(PickMesh(*quad, Matrix4(1.f), Ray({1.5f, 0, -5}, {0, 0, 1}), 100.f, hit)) << "beside it";
    EXPECT_FALSE(PickMesh(*quad, Matrix4(1.f), Ray({0, 0, -5}, {0, 0, 1}), 4.f, hit)) << "too short";
    EXPECT_FALSE(PickMesh(*quad, Matrix4(1.f), Ray({0, 0, -5}, {0, 0, -1}), 100.f, hit)) << "away from it";
    EXPECT_FALSE(PickMesh(Mesh(), Matrix4(1.f), Ray({0, 0, -5}, {0, 0, 1}), 100.f, hit)) << "no triangles";
    // An all-zero matrix squeezes the quad into a single point and has no inverse.
    EXPECT_FALSE(PickMesh(*quad, Matrix4(0.f), Ray({0, 0, -5}, {0, 0, 1}), 100.f, hit))
        << "a collapsed placement";
}

TEST(MeshPickTest, TheNearestOfTwoLayersIsTaken)
{
    Mesh two(*Primitives::Quad({2, 2}));
    // The nearer layer is appended last, so a search that stopped at the first triangle it met
    // would report distance 5 instead of 4.
    two.Append(*Primitives::Quad({2, 2}), glm::translate(Matrix4(1.f), Vector3(0, 0, -1)));
    MeshHit hit;
    ASSERT_TRUE(PickMesh(two, Matrix4(1.f), Ray({0, 0, -5}, {0, 0, 1}), 100.f, hit));
    EXPECT_NEAR(hit.distance, 4.f, 1e-5f);
    EXPECT_GE(hit.triangle, 2) << "a triangle of the second, nearer quad";
}
} // namespace
} // namespace Anvil
