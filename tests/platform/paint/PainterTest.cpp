#include "platform/paint/Painter.h"

#include "tests/platform/paint/PaintFixture.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
// A white paintable board (texture u = (x + 1) / 2, v = (y + 1) / 2) before the camera, and a hard blue
// brush 8 texels across on its 64-texel canvas.
class PainterTest : public Test::PaintFixture
{
  protected:
    void SetUp() override
    {
        PaintFixture::SetUp();
        board = &MakeQuad("Board", {0, 0, 0});
        painter = &MakePainter(0.125f);
        RunFrames(1);
        canvas = board->GetComponent<PaintCanvas>();
        ASSERT_EQ(canvas->Mode(), PaintMode::Cpu);
        before = canvas->Image()->Pixels();
    }
    // The board's texel under world (x, y).
    static Vector2 Texel(float aX, float aY)
    {
        return {(aX + 1.f) * 0.5f * kCanvas, (aY + 1.f) * 0.5f * kCanvas};
    }
    // Every texel is painted within aInside of the segment between the texels of world aFrom and aTo (the
    // last stamp may fall up to one gap, 2 texels, short of aTo), and none farther than aOutside.
    void ExpectStroke(Vector2 aFrom, Vector2 aTo, float aInside, float aOutside) const
    {
        const Vector2 from = Texel(aFrom.x, aFrom.y), to = Texel(aTo.x, aTo.y);
        const Vector2 lastStamp = to - glm::normalize(to - from) * 2.f;
        const Texture2D& image = *canvas->Image();
        const std::vector<bool> changed = Changed(image, before);
        int painted = 0;
        for (int y = 0; y < kCanvas; ++y)
            for (int x = 0; x < kCanvas; ++x)
            {
                const float d = DistanceToSegment(x, y, from, to);
                const bool hit = changed[static_cast<std::size_t>(y * kCanvas + x)];
                if (DistanceToSegment(x, y, from, lastStamp) <= aInside)
                {
                    EXPECT_TRUE(hit) << "texel " << x << "," << y << " at " << d << " from the stroke";
                    EXPECT_EQ(image.GetPixel(x, y), Color(0.f, 0.f, 1.f, 1.f)) << x << "," << y;
                }
                if (d > aOutside)
                {
                    EXPECT_FALSE(hit) << "texel " << x << "," << y << " at " << d;
                }
                painted += hit;
            }
        EXPECT_GT(painted, 0);
    }

    GameObject* board = nullptr;
    Painter* painter = nullptr;
    PaintCanvas* canvas = nullptr;
    std::vector<std::uint8_t> before;
};

TEST_F(PainterTest, AStrokeAcrossTheBoardCoversTheTexelsAlongItAndLeavesTheRest)
{
    for (int i = 0; i <= 20; ++i)
        painter->PaintAlong(RayAt({-0.5f + i * 0.05f, 0.25f, 0.f}));
    painter->EndStroke();
    // Radius 4 texels: a stamp every texel; the disc's rim passes within a texel of each centre line.
    ExpectStroke({-0.5f, 0.25f}, {0.5f, 0.25f}, 3.f, 4.6f);
    EXPECT_EQ(painter->StampCount(), canvas->StampCount());
}

TEST_F(PainterTest, AFastStrokeOfTwoFramesLeavesNoGaps)
{
    painter->PaintAlong(RayAt({-0.9f, -0.6f, 0.f}));
    painter->PaintAlong(RayAt({0.9f, 0.6f, 0.f}));
    ExpectStroke({-0.9f, -0.6f}, {0.9f, 0.6f}, 3.f, 4.6f);
}

TEST_F(PainterTest, PaintingOutsideThePaintableSurfacesChangesNothing)
{
    // A plain box standing in front of the board's left half, and empty space beside the board.
    GameObject& crate = GameObject::Create("Crate");
    crate.GetTransform().SetPosition({-0.5f, 0.f, -2.f});
    crate.AddComponent<BoxCollider>().SetSize({1.f, 3.f, 0.5f});
    RunFrames(1);
    for (float y = -0.9f; y <= 0.9f; y += 0.1f)
        painter->PaintAlong(RayAt({-0.5f, y, 0.f}));
    painter->EndStroke();
    for (float y = -0.9f; y <= 0.9f; y += 0.1f)
        painter->PaintAlong(RayAt({3.f, y, 0.f}));
    painter->EndStroke();
    EXPECT_EQ(canvas->Image()->Pixels(), before);
    EXPECT_EQ(painter->StampCount(), 0);
    EXPECT_EQ(painter->CurrentCanvas(), nullptr);
}

TEST_F(PainterTest, AStrokeRunningOffTheBoardStopsAtItsEdge)
{
    painter->PaintAlong(RayAt({0.5f, 0.f, 0.f}));
    painter->PaintAlong(RayAt({2.5f, 0.f, 0.f})); // past the right edge, x = 1
    ExpectStroke({0.5f, 0.f}, {0.99f, 0.f}, 3.f, 4.6f);
}

TEST_F(PainterTest, ThePainterFollowsThePrimaryPointerWhileItIsHeldAndItsGateIsOpen)
{
    painter->followPointer = true;
    bool open = true;
    painter->SetInputGate([&open] { return open; });
    input.Script().Down(OnScreen({-0.5f, -0.5f, 0.f})).MoveTo(OnScreen({0.5f, -0.5f, 0.f}), 6).Up();
    RunFrames(10);
    ExpectStroke({-0.5f, -0.5f}, {0.5f, -0.5f}, 3.f, 4.6f);

    before = canvas->Image()->Pixels();
    open = false;
    input.Script().Down(OnScreen({-0.5f, 0.5f, 0.f})).MoveTo(OnScreen({0.5f, 0.5f, 0.f}), 6).Up();
    RunFrames(10);
    EXPECT_EQ(canvas->Image()->Pixels(), before) << "a closed gate paints nothing";

    open = true;
    painter->SetEnabled(false);
    input.Script().Down(OnScreen({-0.5f, 0.5f, 0.f})).MoveTo(OnScreen({0.5f, 0.5f, 0.f}), 6).Up();
    RunFrames(10);
    EXPECT_EQ(canvas->Image()->Pixels(), before) << "a disabled painter paints nothing";
}

TEST_F(PainterTest, AStrokeMovingOntoAnotherCanvasStartsAfreshThere)
{
    GameObject& second = MakeQuad("Second", {3.f, 0.f, 0.f});
    RunFrames(1);
    auto* other = second.GetComponent<PaintCanvas>();
    const auto otherBefore = other->Image()->Pixels();
    painter->PaintAlong(RayAt({0.5f, 0.f, 0.f}));
    painter->PaintAlong(RayAt({3.5f, 0.f, 0.f}));
    EXPECT_EQ(painter->CurrentCanvas(), other);
    // The second board got one stamp, not a line from its left edge.
    const std::vector<bool> changed = Changed(*other->Image(), otherBefore);
    for (int x = 0; x < kCanvas / 2; ++x)
        EXPECT_FALSE(changed[static_cast<std::size_t>(32 * kCanvas + x)]) << x;
    EXPECT_TRUE(changed[static_cast<std::size_t>(32 * kCanvas + 48)]);
}
} // namespace
} // namespace Anvil
