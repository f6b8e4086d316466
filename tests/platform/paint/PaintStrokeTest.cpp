/*
 * Drives a PaintStroke the way a painter would, one pointer position per frame, and examines the
 * stamp centres it returns in texture coordinates. Move picks the mesh under the new ray, hands
 * the stroke that hit along with a function for picking further rays, and collects the stamps both
 * per call and for the whole test. The tests then look at spacing, texture seams, leaving the
 * surface, ending a stroke, and the continuity check between two hits.
 */
#include "platform/paint/PaintStroke.h"

#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace Anvil
{
namespace
{
// Strokes over meshes in the plane z = 0, seen along +Z from z = -5.
class PaintStrokeTest : public ::testing::Test
{
  protected:
    // In texture units: on the 2-wide quad a gap of 0.05 is 0.1 in world space.
    static constexpr float kGap = 0.05f;

    void SetUp() override { stroke.SetGap(kGap); }
    static Ray At(float aX, float aY = 0.f) { return Ray({aX, aY, -5.f}, {0, 0, 1}); }
    // Picks whatever mesh is current, so a test may swap it before its first move. A miss gives
    // nullopt, which tells the stroke that the pointer is off the surface.
    std::optional<MeshHit> Hit(const Ray& aRay) const
    {
        MeshHit h;
        if (PickMesh(*mesh, Matrix4(1.f), aRay, 100.f, h)) return h;
        return std::nullopt;
    }
    // The pointer moves on to world x (along y = 0); the new stamps.
    std::vector<Vector2> Move(float aX)
    {
        std::vector<Vector2> out;
        const Ray ray = At(aX);
        // The stroke is given only the end of each move; the callback lets it pick rays in
        // between, which it needs to find an edge or a seam.
        stroke.MoveTo(
            ray, Hit(ray), [this](const Ray& r) { return Hit(r); }, out);
        all.insert(all.end(), out.begin(), out.end());
        return out;
    }
    // Two quads side by side, x in [-2, 0] and [0, 2], y in [-1, 1]; the left one shows u 0 to 0.4,
    // the right one u 0.6 to 1: a seam at x = 0 where the texture jumps.
    static std::shared_ptr<Mesh> Seamed()
    {
        // The two vertices at x = 0 are there twice, as 1 and 2 for the left quad and 4 and 7 for
        // the right. Shared vertices could hold only one u, and the texture would not jump.
        auto m = std::make_shared<Mesh>("Seamed");
        m->SetVertices(
            {{-2, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-2, 1, 0}, {0, -1, 0}, {2, -1, 0}, {2, 1, 0}, {0, 1, 0}});
        m->SetUVs({{0, 0}, {0.4f, 0}, {0.4f, 1}, {0, 1}, {0.6f, 0}, {1, 0}, {1, 1}, {0.6f, 1}});
        m->SetTriangles({0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6});
        return m;
    }
    // Largest distance between consecutive stamps along u (sorted).
    static float LargestStep(std::vector<Vector2> aStamps)
    {
        // Sorts its own copy, so the caller's stamps keep the order they were made in. With fewer
        // than two stamps the result is 0.
        std::sort(aStamps.begin(), aStamps.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
        float largest = 0.f;
        for (std::size_t i = 1; i < aStamps.size(); ++i)
            largest = std::max(largest, aStamps[i].x - aStamps[i - 1].x);
        return largest;
    }

    std::shared_ptr<Mesh> mesh = Primitives::Quad({2, 2});
    PaintStroke stroke;
    std::vector<Vector2> all;
};

TEST_F(PaintStrokeTest, StampsKeepTheirGapAcrossFramesOfAnySpeed)
{
    // uv u = (x + 1) / 2: from 0.1 to 0.9 in uneven frames.
    for (float x : {-0.8f, -0.79f, -0.6f, -0.55f, 0.2f, 0.21f, 0.8f})
        Move(x);
    ASSERT_EQ(all.size(), 17u); // 0.8 of texture at 0.05 apart, and the first
    EXPECT_NEAR(all.front().x, 0.1f, 1e-5f);
    // Some frames move less than a gap, such as -0.8 to -0.79, which is 0.005 in u. That remainder
    // has to carry over into the next frame for the spacing to stay even.
    for (std::size_t i = 1; i < all.size(); ++i)
    {
        EXPECT_NEAR(all[i].x - all[i - 1].x, kGap, 1e-4f) << i;
        EXPECT_NEAR(all[i].y, 0.5f, 1e-5f);
    }
}

TEST_F(PaintStrokeTest, AFastStrokeInOneFrameLeavesNoGaps)
{
    Move(-0.95f);
    const auto stamps = Move(0.95f);
    // The move covers u 0.025 to 0.975, or 19 gaps, so 17 is a loose lower bound; the spacing
    // check below is the strict one.
    EXPECT_GE(stamps.size(), 17u);
    EXPECT_LE(LargestStep(all), kGap + 1e-4f);
    EXPECT_NEAR(all.back().x, 0.975f, kGap);
}

TEST_F(PaintStrokeTest, AcrossATextureSeamTheStrokeStopsAtTheSeamAndGoesOnBeyondIt)
{
    mesh = Seamed();
    Move(-1.6f); // u 0.08
    Move(1.6f);  // u 0.92
    std::vector<Vector2> left, right;
    for (const Vector2& s : all)
    {
        // The faces end at 0.4 and 0.6; the margin of 0.01 allows for the seam being found by
        // search.
        EXPECT_FALSE(s.x > 0.41f && s.x < 0.59f) << "no stamp in the texture between the two faces: " << s.x;
        (s.x < 0.5f ? left : right).push_back(s);
    }
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(right.empty());
    EXPECT_LE(LargestStep(left), kGap + 1e-3f);
    EXPECT_LE(LargestStep(right), kGap + 1e-3f);
    EXPECT_GT(std::max_element(left.begin(), left.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; })->x,
              0.4f - 1.25f * kGap)
        << "stamps go on to within a gap of the seam (and a quarter gap of search)";
    EXPECT_LT(std::min_element(right.begin(), right.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; })->x,
              0.6f + 0.25f * kGap)
        << "the far side starts with a stamp at the seam";
}

TEST_F(PaintStrokeTest, LeavingAndReenteringTheSurfaceStampsUpToItsEdgeOnly)
{
    Move(0.f);                    // u 0.5
    Move(3.f);                    // off to the right
    Move(4.f);                    // still off: nothing
    const auto back = Move(0.9f); // back on, u 0.95
    for (const Vector2& s : all)
        EXPECT_LE(s.x, 1.f);
    float furthest = 0.f;
    for (const Vector2& s : all)
        furthest = std::max(furthest, s.x);
    EXPECT_GT(furthest, 1.f - kGap);
    ASSERT_FALSE(back.empty());
    // The stroke re-enters at u 1 and runs back to 0.95, so its first stamp lies beyond the
    // pointer's own position.
    EXPECT_GT(back.front().x, 0.95f) << "the way back starts at the edge";
}

TEST_F(PaintStrokeTest, AnEndedStrokeDoesNotJoinTheNext)
{
    Move(-0.8f);
    stroke.End();
    EXPECT_FALSE(stroke.Active());
    const auto next = Move(0.8f);
    // One stamp where the pointer is, at u 0.9; a joined stroke would have filled in the way from
    // 0.1.
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NEAR(next[0].x, 0.9f, 1e-5f);
    EXPECT_EQ(all.size(), 2u);
}

TEST_F(PaintStrokeTest, ContinuityFollowsTheSurface)
{
    const auto flat = Hit(At(-0.9f, -0.9f)), acrossQuad = Hit(At(0.9f, 0.9f));
    ASSERT_TRUE(flat && acrossQuad);
    // Makes sure the two hits really are on different triangles, without which the next check
    // would prove little.
    EXPECT_NE(flat->triangle, acrossQuad->triangle);
    EXPECT_TRUE(PaintStroke::Continuous(*flat, *acrossQuad, kGap)) << "two triangles of one flat face";
    mesh = Seamed();
    // The points are 0.2 apart in the world, which at this texture scale is 0.04 in u, yet u goes
    // from 0.38 to 0.62.
    const auto left = Hit(At(-0.1f)), right = Hit(At(0.1f));
    ASSERT_TRUE(left && right);
    EXPECT_FALSE(PaintStroke::Continuous(*left, *right, kGap)) << "the texture jumps at the seam";
    EXPECT_TRUE(PaintStroke::Continuous(*left, *left, kGap));
}
} // namespace
} // namespace Anvil
