/*
 * Runs a PathFollower over simulated frames and checks the distance it travels, the pose it takes
 * from the path and the range it keeps its values in. Each test sets the follower's public fields,
 * lets frames pass and reads back the distance and the transform. The cases cover both ends of the
 * path, a follower that is disabled or has no path, non-finite and huge values, and a path edited
 * under a listening follower.
 */
#include "tools/base/PathFollower.h"

#include "platform/path/PathCreator.h"
#include "platform/scene/Transform.h"
#include "tests/platform/path/PathTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/ToolsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Kiln;
using Anvil::Vector3;

namespace
{
class PathFollowerTest : public Test::ToolsFixture
{
  protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        // The path is straight and 2 units long from the origin along x, so a distance on it
        // equals the x coordinate and anything above 2 lies past the end.
        path = &MakePath("Step", {{0, 0, 0}, {2, 0, 0}});
        follower = &Make<PathFollower>("Follower");
        follower->followedPath = path;
    }
    Anvil::PathCreator* path = nullptr;
    PathFollower* follower = nullptr;
};

TEST_F(PathFollowerTest, MovesBySpeedTimesFrameTimeAndStandsOnThePath)
{
    follower->speed = 0.6f;
    RunFor(1.0);
    EXPECT_NEAR(follower->distanceTravelled, 0.6f, 1e-3f);
    Anvil::Test::ExpectNearVector(follower->GetTransform().GetPosition(), {0.6f, 0, 0});
    // The path's rotation, then a quarter turn about the local z axis.
    const Anvil::Quaternion expected =
        path->Path().GetRotationAtDistance(0.6f, Anvil::EndOfPathInstruction::Stop) *
        Anvil::Math::Euler(0, 0, 90);
    // A quaternion and its negation are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(follower->GetTransform().GetRotation(), expected)), 1.f, 1e-4f);
}

TEST_F(PathFollowerTest, DistanceIsHeldAtTheStartButNotAtTheEnd)
{
    const struct
    {
        const char* name;
        float start, speed, seconds, distance;
    } cases[] = {
        {"negative speed stops at the start", 0.5f, -1.f, 2.f, 0.f},
        {"past the end the distance keeps growing", 1.8f, 1.f, 1.f, 2.8f},
    };
    // Both cases drive the same follower. The first would reach 0.5 - 2 = -1.5 and is held at 0;
    // the second reaches 1.8 + 1 = 2.8 although the path ends at 2.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        follower->distanceTravelled = c.start;
        follower->speed = c.speed;
        RunFor(c.seconds);
        EXPECT_NEAR(follower->distanceTravelled, c.distance, 2e-2f);
    }
    // Depends on the last case having left the distance at 2.8.
    EXPECT_TRUE(follower->ReachedEnd());
    // Past the end of a Stop path the object waits at the end.
    Anvil::Test::ExpectNearVector(follower->GetTransform().GetPosition(), {2, 0, 0});
}

TEST_F(PathFollowerTest, WithoutAPathOrDisabledItDoesNothing)
{
    follower->speed = 1.f;
    follower->SetEnabled(false);
    RunFor(0.5);
    EXPECT_EQ(follower->distanceTravelled, 0.f);
    follower->SetEnabled(true);
    follower->followedPath = nullptr;
    RunFor(0.5);
    EXPECT_EQ(follower->distanceTravelled, 0.f);
    EXPECT_FALSE(follower->ReachedEnd());
    EXPECT_EQ(follower->PathLength(), 0.f);
}

TEST_F(PathFollowerTest, NotANumberAndRunawayValuesAreHeld)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Non-finite input is replaced and warned about, while a finite value that is too large is
    // clamped silently. The runaway speed may cover two frames at MaxSpeed / 60 each, plus a
    // rounding margin.
    const struct
    {
        const char* name;
        float speed, distance;
        float expectSpeed, expectDistanceAtMost;
        bool warns;
    } cases[] = {
        {"NaN speed", nan, 0.5f, 0.f, 0.5f, true},
        {"infinite speed", inf, 0.f, 0.f, 0.f, true},
        {"runaway speed", 1e9f, 0.f, PathFollower::MaxSpeed, 2.f * PathFollower::MaxSpeed / 60.f + 1e-3f,
         false},
        {"NaN distance", 1.f, nan, 1.f, 0.1f, true},
        {"infinite distance", 0.f, -inf, 0.f, 0.f, true},
        {"runaway distance", 0.f, 1e12f, 0.f, PathFollower::MaxDistance, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new follower for each case, because the warning is given once per follower.
        auto& f = Make<PathFollower>(c.name);
        f.followedPath = path;
        f.speed = c.speed;
        f.distanceTravelled = c.distance;
        Anvil::Test::LogCapture log;
        RunFrames(2);
        EXPECT_EQ(f.speed, c.expectSpeed);
        EXPECT_TRUE(std::isfinite(f.distanceTravelled));
        EXPECT_LE(f.distanceTravelled, c.expectDistanceAtMost);
        const Vector3 p = f.GetTransform().GetPosition();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_EQ(log.Count(Anvil::Severity::Warning) > 0, c.warns);
        // One warning per follower, not one per frame.
        RunFrames(3);
        EXPECT_LE(log.Count(Anvil::Severity::Warning), 1);
        Anvil::Object::Destroy(&f.GetGameObject());
    }
}

TEST_F(PathFollowerTest, APathEditMovesTheDistanceToTheNearestPointOfTheNewPath)
{
    follower->speed = 0.f;
    RunFrames(1); // starts and listens
    // Moved by hand while the distance is still 0. The point nearest to x = 1.5 on the new path
    // lies 1.5 along it, and the distance is corrected inside SetBezierPath, as no frame runs
    // before the check.
    follower->GetTransform().SetPosition({1.5f, 0, 1});
    path->SetBezierPath(Anvil::BezierPath(std::vector<Vector3>{{0, 0, 1}, {3, 0, 1}}));
    EXPECT_NEAR(follower->distanceTravelled, 1.5f, 2e-2f);
}
} // namespace
