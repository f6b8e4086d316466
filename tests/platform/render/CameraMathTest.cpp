/*
 * Checks the conversions between world and viewport space that CameraMath builds from a view and a
 * projection matrix. The parameterized fixture makes both matrices and the camera's rotation from
 * one named case, and the tests then go from viewport to world and back, or along a ray, and
 * compare. Viewport x and y run from 0 to 1 across the picture, while z is the distance along the
 * camera's forward axis in world units.
 */
#include "platform/render/CameraMath.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
// Compares axis by axis, so a failure tells which component is off. The tolerance is absolute, and
// a failure reports a line in here, not the caller's.
void ExpectNear(const Vector3& aA, const Vector3& aB, float aTolerance = 1e-3f)
{
    EXPECT_NEAR(aA.x, aB.x, aTolerance);
    EXPECT_NEAR(aA.y, aB.y, aTolerance);
    EXPECT_NEAR(aA.z, aB.z, aTolerance);
}

struct CameraCase
{
    const char* name;
    Vector3 position;
    Vector3 euler;
    bool orthographic;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const CameraCase& aCase, std::ostream* aOut) { *aOut << aCase.name; }
};

class CameraPoints : public ::testing::TestWithParam<CameraCase>
{
  protected:
    // These initialisers may call GetParam() because GoogleTest sets the parameter before it
    // constructs the fixture.
    Matrix4 view = CameraMath::View(GetParam().position, Math::Euler(GetParam().euler));
    Matrix4 projection = GetParam().orthographic ? CameraMath::Orthographic(5.f, 414.f / 896.f, 0.3f, 100.f)
                                                 : CameraMath::Perspective(60.f, 414.f / 896.f, 0.3f, 100.f);
    Quaternion rotation = Math::Euler(GetParam().euler);
};

TEST_P(CameraPoints, ViewportAndWorldConvertBothWays)
{
    // The depths 1, 3, 10 and 50 lie between the near plane at 0.3 and the far plane at 100, and
    // the points include two opposite corners.
    for (const Vector3 viewport : {Vector3(0.5f, 0.5f, 10.f), Vector3(0.f, 0.f, 1.f), Vector3(1.f, 1.f, 50.f),
                                   Vector3(0.25f, 0.8f, 3.f)})
    {
        const Vector3 world = CameraMath::ViewportToWorld(view, projection, viewport);
        ExpectNear(CameraMath::WorldToViewport(view, projection, world), viewport);
    }
    // The centre of the picture lies straight ahead, at the asked distance.
    const Vector3 ahead = CameraMath::ViewportToWorld(view, projection, {0.5f, 0.5f, 10.f});
    ExpectNear(ahead, GetParam().position + rotation * Vector3(0, 0, 10));
    // The camera's right and up are the picture's right and up.
    const Vector3 right = CameraMath::WorldToViewport(view, projection, ahead + rotation * Vector3(1, 0, 0));
    // The offsets are turned by the camera's own rotation; with the rolled case, a step along the
    // world's up would also shift x and break the 0.5 checks.
    const Vector3 up = CameraMath::WorldToViewport(view, projection, ahead + rotation * Vector3(0, 1, 0));
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-4f);
    EXPECT_GT(up.y, 0.5f);
    EXPECT_NEAR(up.x, 0.5f, 1e-4f);
}

TEST_P(CameraPoints, RaysRunThroughTheirViewportPoint)
{
    for (const Vector2 v : {Vector2(0.5f, 0.5f), Vector2(0.1f, 0.9f), Vector2(1.f, 0.f)})
    {
        const Ray ray = CameraMath::ViewportPointToRay(view, projection, v);
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        // Unit length alone would also accept a ray that points backwards.
        EXPECT_GT(glm::dot(ray.direction, rotation * Vector3(0, 0, 1)), 0.f);
        // A point well along the ray must land on the same x and y, which a wrong direction would
        // not give.
        const Vector3 onRay = CameraMath::WorldToViewport(view, projection, ray.GetPoint(7.f));
        EXPECT_NEAR(onRay.x, v.x, 1e-3f);
        EXPECT_NEAR(onRay.y, v.y, 1e-3f);
        EXPECT_NEAR(CameraMath::WorldToViewport(view, projection, ray.origin).z, 0.3f,
                    1e-3f); // starts on the near plane
    }
}

// The names become part of the test names, so they must be unique and free of spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cameras, CameraPoints,
                         ::testing::Values(CameraCase{"Unrotated", {0, 0, 0}, {0, 0, 0}, false},
                                           CameraCase{"Tilted", {1, 5, -8}, {30, 20, 0}, false},
                                           CameraCase{"Rolled", {-2, 1, 3}, {-10, 200, 15}, false},
                                           CameraCase{"Orthographic", {0, 3, -4}, {15, -30, 0}, true}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(CameraMath, PerspectiveKnownPoints)
{
    // 90 degrees vertical, square: a point at depth 1 and height 1 is on the top edge.
    const Matrix4 view = CameraMath::View({0, 0, 0}, Math::Identity());
    const Matrix4 proj = CameraMath::Perspective(90.f, 1.f, 0.1f, 10.f);
    // tan(45°) is 1, so half the picture's height equals the depth: y = 0.5 + 0.5 * 1 / 1 = 1.
    ExpectNear(CameraMath::WorldToViewport(view, proj, {0, 1, 1}), {0.5f, 1.f, 1.f});
    // At depth 2 the half width is 2, so x = 0.5 - 0.5 * 2 / 2 = 0, the left edge.
    ExpectNear(CameraMath::WorldToViewport(view, proj, {-2, 0, 2}), {0.f, 0.5f, 2.f});
}
} // namespace
} // namespace Anvil
