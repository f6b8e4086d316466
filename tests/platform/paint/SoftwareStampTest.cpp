/*
 * Stamps discs straight into a small RGBA byte buffer and checks the bytes. The fixture fills the
 * buffer with grey and builds a hard falloff table before each test; tests that need another
 * background or a soft brush replace these before stamping. StampDisc's return value, the number
 * of texels covered, is checked along with the pixels, and has to be 0 for stamps that must leave
 * the buffer alone.
 */
#include "platform/paint/SoftwareStamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Anvil
{
namespace
{
// A small grey image and a hard brush.
class SoftwareStampTest : public ::testing::Test
{
  protected:
    static constexpr int W = 24, H = 16;
    void SetUp() override
    {
        // Four bytes per texel, alpha included, so the background is partly transparent too.
        pixels.assign(W * H * 4, 100);
        table.Build(1.f);
    }
    // A view of the buffer, not a copy: stamps show up in pixels.
    StampImage Image() { return {pixels, W, H}; }
    [[nodiscard]] const std::uint8_t* At(int aX, int aY) const { return &pixels[(aY * W + aX) * 4]; }

    std::vector<std::uint8_t> pixels;
    FalloffTable table;
};

TEST_F(SoftwareStampTest, AHardDiscPaintsExactlyTheTexelsWhoseCentresItCovers)
{
    const Vector2 centre(10.f, 8.f);
    const float radius = 4.5f;
    const int covered = StampDisc(Image(), centre, radius, Color(1.f, 0.f, 0.f, 1.f), table);
    int inside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            const float d = glm::length(Vector2(x + 0.5f, y + 0.5f) - centre);
            const std::uint8_t* p = At(x, y);
            if (d < radius - 0.01f)
            {
                ++inside;
                EXPECT_EQ(p[0], 255) << x << "," << y;
                EXPECT_EQ(p[1], 0) << x << "," << y;
                EXPECT_EQ(p[3], 255) << x << "," << y;
            }
            else if (d > radius + 0.01f)
            {
                EXPECT_EQ(p[0], 100) << x << "," << y << " is outside";
            }
        }
    // Squared distances from this centre to texel centres run 0.5, 2.5 and so on to 18.5 and 20.5.
    // None comes near 4.5 squared, 20.25, so no texel falls in the band skipped above and the
    // counts must match exactly.
    EXPECT_EQ(covered, inside);
}

TEST_F(SoftwareStampTest, OpacityBlendsAndAlphaAccumulates)
{
    pixels.assign(W * H * 4, 0);
    StampDisc(Image(), {12.f, 8.f}, 3.f, Color(1.f, 1.f, 1.f, 0.5f), table);
    EXPECT_NEAR(At(12, 8)[0], 128, 1);
    EXPECT_NEAR(At(12, 8)[3], 128, 1);
    StampDisc(Image(), {12.f, 8.f}, 3.f, Color(1.f, 1.f, 1.f, 0.5f), table);
    // Half of what was left is added each time: 0 to about 128, then halfway on to 255, about 192.
    // Alpha follows the same steps.
    EXPECT_NEAR(At(12, 8)[0], 192, 1);
    EXPECT_NEAR(At(12, 8)[3], 192, 1);
}

TEST_F(SoftwareStampTest, ASoftDiscFadesTowardsItsRim)
{
    table.Build(0.f);
    StampDisc(Image(), {12.f, 8.f}, 6.f, Color(1.f, 1.f, 1.f, 1.f), table);
    // These texel centres lie about 0.12, 0.42 and 0.75 of the radius from the disc's centre, so
    // even the last is still tinted above the grey of 100.
    const int centre = At(11, 7)[0], middle = At(14, 7)[0], rim = At(16, 7)[0];
    EXPECT_GT(centre, middle);
    EXPECT_GT(middle, rim);
    EXPECT_GT(rim, 100);
}

TEST_F(SoftwareStampTest, DiscsPastTheEdgeAreClippedAndBadStampsChangeNothing)
{
    EXPECT_GT(StampDisc(Image(), {0.f, 0.f}, 3.f, Color::Red(), table), 0);
    EXPECT_EQ(At(0, 0)[0], 255);
    // Taken after the clipped stamp, which does paint; the stamps below must leave this state as
    // it is.
    const std::vector<std::uint8_t> before = pixels;
    EXPECT_EQ(StampDisc(Image(), {-50.f, 4.f}, 3.f, Color::Red(), table), 0);
    EXPECT_EQ(StampDisc(Image(), {NAN, 4.f}, 3.f, Color::Red(), table), 0);
    EXPECT_EQ(StampDisc(Image(), {5.f, 4.f}, 0.f, Color::Red(), table), 0);
    EXPECT_EQ(StampDisc(Image(), {5.f, 4.f}, 3.f, Color(1, 0, 0, 0), table), 0);
    // Ten bytes stand in for the 24 * 16 * 4 = 1536 the size calls for, so the stamp must be
    // refused before anything is written.
    EXPECT_EQ(StampDisc({std::span(pixels).first(10), W, H}, {5.f, 4.f}, 3.f, Color::Red(), table), 0)
        << "a buffer shorter than the image";
    EXPECT_EQ(pixels, before);
}
} // namespace
} // namespace Anvil
