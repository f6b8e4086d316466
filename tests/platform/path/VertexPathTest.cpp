/*
 * Tests the sampled form of a Bezier path: points at even spacing with tangents, normals and
 * cumulative distances, built once from curve, placement and settings. Queries by distance or by
 * time, the fraction of the length, first bring the value into range by looping, reversing or
 * stopping, then interpolate along the points. Straight paths give answers that can be worked out
 * by hand, while curves are compared with brute-force sampling. The remaining tests cover
 * degenerate input, which must yield finite answers.
 */
#include "platform/path/VertexPath.h"
#include "platform/path/BezierPath.h"

#include "tests/support/LogCapture.h"

#include "tests/platform/path/PathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Anvil
{
namespace
{
using Test::ExpectNearVector;
bool Finite(const Vector3& aV)
{
    return std::isfinite(aV.x) && std::isfinite(aV.y) && std::isfinite(aV.z);
}

VertexPath Straight(float aLength, float aSpacing = 0.1f)
{
    return VertexPath(BezierPath(std::vector<Vector3>{{0, 0, 0}, {aLength, 0, 0}}), Matrix4(1.f),
                      {10.f, aSpacing, 0.f, false});
}

// A closed loop of four anchors round the origin in the ground plane.
BezierPath Loop(float aRadius)
{
    // The final argument closes the path, so four anchors give four segments, the last leading
    // back to the first.
    return BezierPath(
        std::vector<Vector3>{{aRadius, 0, 0}, {0, 0, aRadius}, {-aRadius, 0, 0}, {0, 0, -aRadius}}, true);
}

// The curve's length by brute force.
float ReferenceLength(const BezierPath& aPath)
{
    // Adds up 20000 short chords per segment. The sum is a double because adding tens of thousands
    // of tiny lengths to a growing float would lose digits.
    double sum = 0;
    for (int s = 0; s < aPath.NumSegments(); ++s)
    {
        Vector3 prev = aPath.Evaluate(s, 0.f);
        for (int k = 1; k <= 20000; ++k)
        {
            const Vector3 p = aPath.Evaluate(s, float(k) / 20000.f);
            sum += glm::length(p - prev);
            prev = p;
        }
    }
    return float(sum);
}

TEST(VertexPath, AStraightPathIsEvenlySpacedAndExactlyAsLongAsItIs)
{
    const VertexPath path = Straight(10.f, 0.25f);
    EXPECT_NEAR(path.Length(), 10.f, 1e-3f);
    // 10 / 0.25 = 40 gaps, and one more point than gaps.
    ASSERT_EQ(path.NumPoints(), 41);
    for (int i = 1; i < path.NumPoints(); ++i)
        EXPECT_NEAR(path.Distances()[static_cast<std::size_t>(i)] -
                        path.Distances()[static_cast<std::size_t>(i) - 1],
                    0.25f, 1e-3f);
    ExpectNearVector(path.GetPoint(0), {0, 0, 0});
    ExpectNearVector(path.GetPoint(path.NumPoints() - 1), {10, 0, 0});
    for (const Vector3& t : path.Tangents())
        ExpectNearVector(t, {1, 0, 0});
}

TEST(VertexPath, ACurvedClosedPathMatchesTheCurveAndMeetsItself)
{
    const BezierPath bezier = Loop(2.f);
    const VertexPath path(bezier, Matrix4(1.f), {10.f, 0.05f, 0.f, false});
    EXPECT_TRUE(path.IsClosed());
    EXPECT_NEAR(path.Length(), ReferenceLength(bezier), ReferenceLength(bezier) * 0.002f);
    // The last vertex of a closed path repeats the first, so the closing stretch is an ordinary
    // gap and needs no special case when walking the points.
    ExpectNearVector(path.GetPoint(0), path.GetPoint(path.NumPoints() - 1));
    // Even spacing along the curve, the last gap no longer than the rest.
    for (int i = 1; i + 1 < path.NumPoints(); ++i)
        EXPECT_NEAR(glm::length(path.GetPoint(i) - path.GetPoint(i - 1)), 0.05f, 1e-3f);
    // The length is seldom a whole multiple of the spacing, so the last gap takes what is left
    // over. That is why the loop above stops before it.
    EXPECT_LE(glm::length(path.GetPoint(path.NumPoints() - 1) - path.GetPoint(path.NumPoints() - 2)),
              0.0501f);
    // Normals turn smoothly and the frame meets itself across the join.
    for (int i = 1; i < path.NumPoints(); ++i)
        EXPECT_GT(glm::dot(path.GetNormal(i), path.GetNormal(i - 1)), 0.99f);
    // Normals carried along a loop can come back twisted against the first one, which would show
    // as a seam in meshes built on them.
    ExpectNearVector(path.GetNormal(0), path.GetNormal(path.NumPoints() - 1), 1e-2f);
}

TEST(VertexPath, DistancesPastTheEndsLoopReverseOrStop)
{
    const VertexPath path = Straight(10.f);
    struct Case
    {
        EndOfPathInstruction end;
        float distance;
        float x;
    };
    // On a length of 10, Loop wraps: 12.5 becomes 2.5, -1 becomes 9, and the exact multiple 30
    // lands on the start, not the end. Reverse folds with a period of 20: 17 becomes 20 - 17 = 3,
    // and 21 is 1 into the next cycle. Stop clamps to 0 and 10.
    const Case cases[] = {
        {EndOfPathInstruction::Loop, 2.5f, 2.5f},    {EndOfPathInstruction::Loop, 12.5f, 2.5f},
        {EndOfPathInstruction::Loop, -1.f, 9.f},     {EndOfPathInstruction::Loop, 30.f, 0.f},
        {EndOfPathInstruction::Reverse, 2.5f, 2.5f}, {EndOfPathInstruction::Reverse, 12.5f, 7.5f},
        {EndOfPathInstruction::Reverse, 17.f, 3.f},  {EndOfPathInstruction::Reverse, 21.f, 1.f},
        {EndOfPathInstruction::Reverse, -1.f, 1.f},  {EndOfPathInstruction::Stop, 2.5f, 2.5f},
        {EndOfPathInstruction::Stop, 12.5f, 10.f},   {EndOfPathInstruction::Stop, -1.f, 0.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("instruction " + std::to_string(int(c.end)) + " at " + std::to_string(c.distance));
        ExpectNearVector(path.GetPointAtDistance(c.distance, c.end), {c.x, 0, 0});
    }
    ExpectNearVector(path.GetPointAtTime(0.25f), {2.5f, 0, 0});
    // Time 1.25 is distance 12.5, which folds back to 7.5.
    ExpectNearVector(path.GetPointAtTime(1.25f, EndOfPathInstruction::Reverse), {7.5f, 0, 0});
    ExpectNearVector(path.GetPointAtTime(-0.1f, EndOfPathInstruction::Stop), {0, 0, 0});
    // NaN fails every comparison and so can slip through a plain range check. Here it has to lead
    // to the start of the path.
    ExpectNearVector(path.GetPointAtDistance(std::numeric_limits<float>::quiet_NaN()), {0, 0, 0});
}

TEST(VertexPath, AFlatPathHasSidewaysNormalsAndARotationAlongIt)
{
    const BezierPath bezier(std::vector<Vector3>{{0, 0, 0}, {2, 0, 1}, {4, 0, 0}, {6, 0, 2}});
    const VertexPath path(bezier);
    for (float d = 0.f; d <= path.Length(); d += 0.37f)
    {
        const Vector3 direction = path.GetDirectionAtDistance(d);
        const Vector3 normal = path.GetNormalAtDistance(d);
        // On level ground the normal points sideways and GetUp gives the world's up, so anything
        // that needs the upward direction must not use the normal.
        EXPECT_NEAR(normal.y, 0.f, 1e-3f);
        EXPECT_NEAR(glm::dot(normal, direction), 0.f, 1e-2f);
        const Quaternion r = path.GetRotationAtDistance(d);
        ExpectNearVector(r * Vector3(0, 0, 1), direction, 1e-3f);
        // A follower's extra quarter turn about its forward axis stands it upright on the path.
        ExpectNearVector(r * Math::AngleAxis(90.f, {0, 0, 1}) * Vector3(0, 1, 0), {0, 1, 0}, 1e-2f);
        ExpectNearVector(path.GetUp(0), {0, 1, 0}, 1e-3f);
    }
}

TEST(VertexPath, NormalsAngleAndFlipTurnTheFrame)
{
    const BezierPath bezier(std::vector<Vector3>{{0, 0, 0}, {3, 0, 0}});
    const VertexPath plain(bezier);
    const VertexPath turned(bezier, Matrix4(1.f), {10.f, 0.1f, 90.f, false});
    const VertexPath flipped(bezier, Matrix4(1.f), {10.f, 0.1f, 0.f, true});
    // The angle turns the normal about the path's direction, here the x axis, and the flip negates
    // it.
    ExpectNearVector(turned.GetNormal(3), Math::AngleAxis(90.f, {1, 0, 0}) * plain.GetNormal(3));
    ExpectNearVector(flipped.GetNormal(3), -plain.GetNormal(3));
}

TEST(VertexPath, AVerticalPathStillHasAFrame)
{
    // The path runs straight down, parallel to the world's up. A sideways direction taken from the
    // cross product of the two would be zero here, so the frame needs another reference.
    const VertexPath path(BezierPath(std::vector<Vector3>{{0, 1, 0}, {0, 0, 0}}));
    for (int i = 0; i < path.NumPoints(); ++i)
    {
        ASSERT_TRUE(Finite(path.GetNormal(i)));
        EXPECT_NEAR(glm::length(path.GetNormal(i)), 1.f, 1e-4f);
        EXPECT_NEAR(glm::dot(path.GetNormal(i), path.GetTangent(i)), 0.f, 1e-4f);
    }
    ExpectNearVector(path.GetDirectionAtDistance(0.5f), {0, -1, 0});
}

TEST(VertexPath, ClosestPointDistanceAndTime)
{
    const VertexPath line = Straight(10.f);
    ExpectNearVector(line.GetClosestPointOnPath({3.3f, 2.f, -1.f}), {3.3f, 0, 0});
    EXPECT_NEAR(line.GetClosestDistanceAlongPath({3.3f, 2.f, -1.f}), 3.3f, 1e-3f);
    // Probes beyond an end snap to that end: x = 14 gives 10, and x = -4 gives 0.
    EXPECT_NEAR(line.GetClosestDistanceAlongPath({14.f, 0.f, 0.f}), 10.f, 1e-3f);
    EXPECT_NEAR(line.GetClosestDistanceAlongPath({-4.f, 1.f, 0.f}), 0.f, 1e-3f);
    EXPECT_NEAR(line.GetClosestTimeOnPath({5.f, 1.f, 0.f}), 0.5f, 1e-3f);

    // On a curve the answer is the point of the path nearest by brute force.
    const VertexPath loop(Loop(2.f));
    const Vector3 probe(1.9f, 0.5f, 1.7f);
    float best = 1e9f, along = 0.f;
    // Stop keeps the last samples at the end of the loop instead of wrapping them to the start.
    for (float d = 0.f; d <= loop.Length(); d += 0.001f)
        if (const float dist = glm::length(loop.GetPointAtDistance(d, EndOfPathInstruction::Stop) - probe);
            dist < best)
        {
            best = dist;
            along = d;
        }
    // Near the closest point the distance to the probe hardly changes, so the place along the path
    // is less sharply determined than the distance and gets the wider tolerance.
    EXPECT_NEAR(loop.GetClosestDistanceAlongPath(probe), along, 0.01f);
    EXPECT_NEAR(glm::length(loop.GetClosestPointOnPath(probe) - probe), best, 1e-3f);
}

TEST(VertexPath, APathOfNoLengthAnswersWithItsStart)
{
    // With a length of zero, wrapping a distance or dividing by the length for a time would
    // produce NaN. Each end mode has to answer with the single position instead.
    const VertexPath path(BezierPath(std::vector<Vector3>{{1, 2, 3}, {1, 2, 3}}));
    EXPECT_EQ(path.Length(), 0.f);
    for (EndOfPathInstruction end :
         {EndOfPathInstruction::Loop, EndOfPathInstruction::Reverse, EndOfPathInstruction::Stop})
    {
        ExpectNearVector(path.GetPointAtDistance(5.f, end), {1, 2, 3});
        EXPECT_TRUE(Finite(path.GetDirectionAtDistance(5.f, end)));
        EXPECT_TRUE(Finite(path.GetNormalAtTime(0.5f, end)));
    }
    EXPECT_EQ(path.GetClosestTimeOnPath({0, 0, 0}), 0.f);
    // A default-constructed path has no curve behind it, yet it can be queried and answers with
    // the origin.
    const VertexPath empty;
    EXPECT_EQ(empty.Length(), 0.f);
    ExpectNearVector(empty.GetPointAtTime(0.3f), {0, 0, 0});
}

TEST(VertexPath, ThePlacementComesFirstSoSpacingIsInWorldUnits)
{
    const BezierPath bezier(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}});
    // The rightmost factor applies first: (1, 0, 0) is scaled to (3, 0, 0), turned about y to (0,
    // 0, -3) and moved to (5, 1, -3).
    const Matrix4 placement = glm::translate(Matrix4(1.f), Vector3(5, 1, 0)) *
                              glm::mat4_cast(Math::AngleAxis(90.f, {0, 1, 0})) *
                              glm::scale(Matrix4(1.f), Vector3(3.f));
    const VertexPath path(bezier, placement, {10.f, 0.5f, 0.f, false});
    EXPECT_NEAR(path.Length(), 3.f, 1e-3f);
    // 3 / 0.5 = 6 gaps make 7 points. Spacing measured before the scale would give only 1 / 0.5 =
    // 2 gaps.
    EXPECT_EQ(path.NumPoints(), 7);
    ExpectNearVector(path.GetPoint(0), {5, 1, 0});
    ExpectNearVector(path.GetPointAtDistance(3.f, EndOfPathInstruction::Stop), {5, 1, -3});
}

TEST(VertexPath, BadNumbersAndRunawaySpacingAreRefusedWithAWarning)
{
    Anvil::Test::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad anchor voids the whole curve: the path has no length and its points are finite, with
    // a single warning rather than one per point.
    const VertexPath broken(BezierPath(std::vector<Vector3>{{0, 0, 0}, {nan, 0, 0}}));
    EXPECT_EQ(broken.Length(), 0.f);
    for (const Vector3& p : broken.Points())
        EXPECT_TRUE(Finite(p));
    EXPECT_EQ(log.Count(Severity::Warning, "not a finite number"), 1);

    // 1000 / 1e-6 would ask for a billion vertices. The count is capped at MaxVertices, and the
    // path still has to cover its full length with wider gaps.
    const VertexPath huge = Straight(1000.f, 1e-6f);
    EXPECT_LE(huge.NumPoints(), VertexPath::MaxVertices);
    EXPECT_NEAR(huge.Length(), 1000.f, 0.5f);
    EXPECT_EQ(log.Count(Severity::Warning, "vertices"), 1);
}
} // namespace
} // namespace Anvil
