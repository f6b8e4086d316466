/*
 * Pins down the brush's arithmetic without any canvas: the falloff curve from core to rim, the
 * lookup table built from that curve, and the cleaning of out-of-range settings. The table is
 * compared with the curve itself, so a change to Falloff must keep both in step.
 */
#include "platform/paint/PaintBrush.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Anvil
{
namespace
{
struct FalloffCase
{
    // t is the distance from the centre as a fraction of the radius, hardness the fraction that is
    // fully covered. With hardness 0.5, t = 0.75 lies halfway between core and rim and expects
    // 0.5.
    float t, hardness, cover;
};

TEST(PaintBrushTest, FalloffIsFullInsideTheCoreAndSmoothToTheRim)
{
    const FalloffCase cases[] = {
        {0.f, 0.f, 1.f}, {0.5f, 0.5f, 1.f}, {0.75f, 0.5f, 0.5f}, {0.999f, 1.f, 1.f},
        {1.f, 1.f, 0.f}, {1.5f, 0.7f, 0.f}, {-0.1f, 0.7f, 1.f},  {0.5f, 0.f, 0.5f},
    };
    for (const FalloffCase& c : cases)
        EXPECT_NEAR(PaintBrush::Falloff(c.t, c.hardness), c.cover, 1e-5f)
            << "t " << c.t << " hardness " << c.hardness;
    // Monotonic from the core to the rim.
    float last = 1.f;
    for (float t = 0.f; t <= 1.f; t += 0.01f)
    {
        const float f = PaintBrush::Falloff(t, 0.3f);
        EXPECT_LE(f, last + 1e-6f);
        last = f;
    }
}

TEST(PaintBrushTest, TheTableMatchesTheFalloffBySquaredDistance)
{
    FalloffTable table;
    table.Build(0.4f);
    // The table takes the squared distance and stores full cover as 256, hence t * t going in and
    // the division coming out. The tolerance leaves room for its finite steps.
    for (float t : {0.f, 0.2f, 0.45f, 0.6f, 0.8f, 0.95f})
        EXPECT_NEAR(table.At(t * t) / 256.f, PaintBrush::Falloff(t, 0.4f), 0.02f) << t;
    EXPECT_EQ(table.At(1.f), 0);
    EXPECT_EQ(table.At(7.f), 0) << "past the rim";
    EXPECT_EQ(table.At(-1.f), 256) << "clamped to the centre";
}

TEST(PaintBrushTest, SanitizedBringsEveryValueIntoRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PaintBrush b;
    b.size = -3.f;
    b.hardness = nan;
    b.spacing = 0.f;
    b.color = {2.f, -1.f, nan, 5.f};
    const PaintBrush s = b.Sanitized();
    EXPECT_FLOAT_EQ(s.size, PaintBrush::MinSize);
    // Clamping alone would let a NaN through, as comparisons with it are false; hardness takes the
    // default instead.
    EXPECT_FLOAT_EQ(s.hardness, PaintBrush{}.hardness);
    EXPECT_FLOAT_EQ(s.spacing, PaintBrush::MinSpacing);
    EXPECT_EQ(s.color, Color(1.f, 0.f, 0.f, 1.f));
    // A gap of zero would keep a stroke from ever advancing.
    EXPECT_GT(s.StampGap(), 0.f);
}
} // namespace
} // namespace Anvil
