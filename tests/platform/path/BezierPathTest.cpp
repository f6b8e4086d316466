/*
 * Tests the editable Bezier path: anchors joined by cubic segments, each with two control points
 * between its ends. Points are stored as anchor, control, control, anchor, so an open path of n
 * segments has 3n + 1 points and a closed one 3n. The tests move between automatic controls, which
 * the path derives from its anchors, and free ones, which the caller sets, and check that counts,
 * positions and tangents stay consistent as anchors are added, removed or moved.
 */
#include "platform/path/BezierPath.h"

#include "tests/platform/path/PathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Anvil
{
namespace
{
using Test::ExpectNearVector;
// Gives the angle in degrees. Rounding can push the dot product of unit vectors just past 1, where
// acos returns NaN, hence the clamp. Both vectors must be non-zero, or normalize itself yields
// NaN.
float AngleBetween(const Vector3& aA, const Vector3& aB)
{
    return std::acos(std::clamp(glm::dot(glm::normalize(aA), glm::normalize(aB)), -1.f, 1.f)) * Math::Rad2Deg;
}

TEST(BezierPath, TwoAnchorsMakeAStraightSegmentThroughBothEnds)
{
    const std::vector<Vector3> anchors{{0, 0, 0}, {4, 0, 0}};
    const BezierPath path(anchors);
    EXPECT_EQ(path.NumSegments(), 1);
    EXPECT_EQ(path.NumPoints(), 4);
    EXPECT_EQ(path.NumAnchors(), 2);
    // Automatic end controls sit a quarter of the way along the segment: 0.25 * 4 = 1 from each
    // end, so x = 1 and x = 3.
    ExpectNearVector(path.GetPoint(1), {1, 0, 0}, 1e-4f);
    ExpectNearVector(path.GetPoint(2), {3, 0, 0});
    ExpectNearVector(path.Evaluate(0, 0.f), anchors[0]);
    ExpectNearVector(path.Evaluate(0, 0.5f), {2, 0, 0});
    ExpectNearVector(path.Evaluate(0, 1.f), anchors[1]);
}

TEST(BezierPath, AutomaticControlsPassThroughEveryAnchorWithoutAKink)
{
    const std::vector<Vector3> anchors{{0, 0, 0}, {2, 0, 1}, {4, 0, 0}, {5, 1, -2}};
    const BezierPath path(anchors);
    ASSERT_EQ(path.NumSegments(), 3);
    for (int s = 0; s < 3; ++s)
    {
        // Segment s runs from anchor s to anchor s + 1, so neighbouring segments share an anchor.
        ExpectNearVector(path.Evaluate(s, 0.f), anchors[static_cast<std::size_t>(s)]);
        ExpectNearVector(path.Evaluate(s, 1.f), anchors[static_cast<std::size_t>(s) + 1]);
    }
    // The tangent leaving an inner anchor continues the one arriving at it.
    for (int s = 0; s + 1 < 3; ++s)
        EXPECT_LT(AngleBetween(path.EvaluateDerivative(s, 1.f), path.EvaluateDerivative(s + 1, 0.f)), 0.1f);
}

TEST(BezierPath, ClosingAddsTheSegmentBackToTheFirstAnchorAndOpeningRemovesIt)
{
    const std::vector<Vector3> anchors{{0, 0, 0}, {2, 0, 0}, {1, 0, 2}};
    BezierPath path(anchors);
    const auto before = path.Version();
    path.SetClosed(true);
    EXPECT_GT(path.Version(), before);
    EXPECT_EQ(path.NumSegments(), 3);
    // Each of the three anchors now begins a segment and brings two controls, 3 * 3 = 9 points.
    // Opened again, two segments need 2 * 3 + 1 = 7.
    EXPECT_EQ(path.NumPoints(), 9);
    EXPECT_EQ(path.NumAnchors(), 3);
    ExpectNearVector(path.Evaluate(2, 1.f), anchors[0]);
    // Smooth at the join too.
    EXPECT_LT(AngleBetween(path.EvaluateDerivative(2, 1.f), path.EvaluateDerivative(0, 0.f)), 0.1f);
    path.SetClosed(false);
    EXPECT_EQ(path.NumSegments(), 2);
    EXPECT_EQ(path.NumPoints(), 7);
}

TEST(BezierPath, FreeControlsStayWhereSetAndMoveWithTheirAnchor)
{
    const std::vector<Vector3> anchors{{0, 0, 0}, {3, 0, 0}};
    BezierPath path(anchors);
    // One segment needs exactly two controls. A list of the wrong size is refused as a whole and
    // leaves the mode as it was.
    const std::vector<Vector3> wrong{{1, 1, 0}};
    EXPECT_FALSE(path.SetControlPoints(wrong));
    EXPECT_EQ(path.GetControlMode(), BezierControlMode::Automatic);
    const std::vector<Vector3> controls{{1, 1, 0}, {2, 1, 0}};
    ASSERT_TRUE(path.SetControlPoints(controls));
    EXPECT_EQ(path.GetControlMode(), BezierControlMode::Free);
    EXPECT_EQ(path.ControlPoints(), controls);
    // The anchor moves by (0, 0, 1), and its neighbouring control gets the same offset: (1, 1, 0)
    // becomes (1, 1, 1).
    path.SetAnchor(0, {0, 0, 1});
    ExpectNearVector(path.GetPoint(1), {1, 1, 1}); // carried along
    ExpectNearVector(path.GetPoint(2), {2, 1, 0}); // the other segment end's control stays
    // The index counts anchors and controls together, so 2 is the control next to the second
    // anchor.
    path.MovePoint(2, {2, 2, 0});
    ExpectNearVector(path.GetPoint(2), {2, 2, 0});
    // Returning to automatic drops the hand-set controls and derives them again. From anchors (0,
    // 0, 1) and (3, 0, 0), point 2 becomes (2.25, 0, 0.25).
    path.SetControlMode(BezierControlMode::Automatic);
    ExpectNearVector(path.GetPoint(2), path.GetAnchor(1) + (path.GetAnchor(0) - path.GetAnchor(1)) * 0.25f);
}

TEST(BezierPath, AnchorsAreAddedAndRemovedOpenOrClosedButTwoAlwaysStay)
{
    struct Case
    {
        bool closed;
        int remove;
        std::vector<Vector3> left;
    };
    const std::vector<Vector3> anchors{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // The index to remove refers to the four anchors present after the one at x = 3 is appended.
    // Removing 0 therefore leaves x = 1, 2, 3. First and last anchors are covered for both open
    // and closed paths, since there the neighbouring controls differ.
    const Case cases[] = {
        {false, 0, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}}, {false, 2, {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}},
        {false, 3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}}, {true, 0, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
        {true, 1, {{0, 0, 0}, {2, 0, 0}, {3, 0, 0}}},  {true, 3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.closed ? "closed" : "open") + ", removing anchor " +
                     std::to_string(c.remove));
        BezierPath path(anchors, c.closed);
        path.AddAnchor({3, 0, 0});
        ASSERT_EQ(path.NumAnchors(), 4);
        EXPECT_EQ(path.NumSegments(), c.closed ? 4 : 3);
        ExpectNearVector(path.GetAnchor(3), {3, 0, 0});
        ASSERT_TRUE(path.RemoveAnchor(c.remove));
        ASSERT_EQ(path.NumAnchors(), 3);
        EXPECT_EQ(path.NumPoints(), c.closed ? 9 : 7);
        for (int a = 0; a < 3; ++a)
            ExpectNearVector(path.GetAnchor(a), c.left[static_cast<std::size_t>(a)]);
    }
    BezierPath two(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}});
    // A path keeps at least two anchors, so the removal reports false and changes nothing.
    EXPECT_FALSE(two.RemoveAnchor(0));
    EXPECT_FALSE(two.RemoveAnchor(5));
    EXPECT_EQ(two.NumAnchors(), 2);
}

TEST(BezierPath, CoincidentAnchorsAndTooFewAnchorsStayFinite)
{
    // Anchors in one spot give zero-length directions, which would turn into NaN if they were
    // normalised without a guard.
    const std::vector<Vector3> same{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
    const BezierPath stacked(same, true);
    EXPECT_TRUE(stacked.IsFinite());
    // The constructor fills up a short list to two anchors, keeping the one it was given as the
    // first.
    const BezierPath none(std::vector<Vector3>{});
    EXPECT_EQ(none.NumAnchors(), 2);
    const BezierPath one(std::vector<Vector3>{{2, 0, 0}});
    EXPECT_EQ(one.NumAnchors(), 2);
    ExpectNearVector(one.GetAnchor(0), {2, 0, 0});
    EXPECT_TRUE(one.IsFinite());
}
} // namespace
} // namespace Anvil
