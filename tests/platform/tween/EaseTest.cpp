/*
 * Checks the easing functions in two ways: properties that must hold for the whole enum, run once
 * per ease as parameterised tests, and tables for values and shapes that belong to certain eases.
 * The names from EaseName serve both as test names and as input for ParseEase.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Anvil
{
namespace
{
// The test framework accepts only letters, digits and underscores in these names and needs them to
// be unique, so an ease name must keep to that.
std::string NameOf(const testing::TestParamInfo<Ease>& aInfo)
{
    return EaseName(aInfo.param);
}

// Relies on the enum running from 0 to Count without gaps. An ease added before Count is then
// tested without a change here.
std::vector<Ease> AllEases()
{
    std::vector<Ease> all;
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i)
        all.push_back(static_cast<Ease>(i));
    return all;
}

class EveryEase : public testing::TestWithParam<Ease>
{
};

TEST_P(EveryEase, StartsAtExactlyZeroAndEndsAtExactlyOne)
{
    const Ease ease = GetParam();
    // Exact comparison is meant: a tween must land on its end value itself, not close to it.
    EXPECT_EQ(EvaluateEase(ease, 0.f), 0.f);
    EXPECT_EQ(EvaluateEase(ease, 1.f), 1.f);
    // Out-of-range progress is clamped, and a NaN never leaks through.
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.f);
    EXPECT_EQ(EvaluateEase(ease, 7.f), 1.f);
    EXPECT_EQ(EvaluateEase(ease, std::numeric_limits<float>::quiet_NaN()), 0.f);
}

TEST_P(EveryEase, IsContinuousNearTheEnds)
{
    const Ease ease = GetParam();
    // Catches a formula that jumps beside a specially treated end. The margin has to allow for
    // steep starts: OutCirc at 1e-5 is already about 0.0045.
    EXPECT_NEAR(EvaluateEase(ease, 1e-5f), 0.f, 0.01f);
    EXPECT_NEAR(EvaluateEase(ease, 1.f - 1e-5f), 1.f, 0.01f);
}

TEST_P(EveryEase, NameRoundTrips)
{
    // Count is not a name that parses, so a ParseEase that returned true without writing the
    // result would fail the comparison.
    Ease parsed = Ease::Count;
    ASSERT_TRUE(ParseEase(EaseName(GetParam()), parsed));
    EXPECT_EQ(parsed, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, testing::ValuesIn(AllEases()), NameOf);

struct Point
{
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, KnownValuesTable)
{
    // The values follow from the usual formulas. OutQuint at 0.5 is 1 - 0.5^5 = 0.96875, InExpo at
    // 0.5 is 2^-5 = 0.03125, and OutBounce at 0.25 is 7.5625 * 0.25^2 = 0.47265625. InOutBounce at
    // 0.25 is half of InBounce at 0.5, 0.1171875.
    const Point table[] = {
        {Ease::Linear, 0.5f, 0.5f},          {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.29289322f},   {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},       {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},     {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.5f, 0.5f},      {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::OutCirc, 0.5f, 0.86602540f},  {Ease::InBack, 0.5f, -0.08769750f},
        {Ease::OutBack, 0.5f, 1.08769750f},  {Ease::InOutBack, 0.25f, -0.09968184f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 0.25f, 0.47265625f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Point& p : table)
        EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.expected, 1e-5f) << EaseName(p.ease) << " at " << p.t;
}

TEST(Ease, OvershootingCurvesLeaveTheRangeOthersStayMonotonic)
{
    // OutBack overshoots the end: that is what makes a pop-in pop.
    float peak = 0.f;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, EvaluateEase(Ease::OutBack, i / 100.f));
    // At 0.5 the curve stands at 1.0877, so passing 1.09 takes a sample near its real peak of
    // about 1.1.
    EXPECT_GT(peak, 1.09f);

    // The back, elastic and bounce families are left out, since they turn round on their way.
    const Ease monotonic[] = {
        Ease::Linear,     Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,  Ease::OutQuad,
        Ease::InOutQuad,  Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart, Ease::OutQuart,
        Ease::InOutQuart, Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,  Ease::OutExpo,
        Ease::InOutExpo,  Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc};
    for (Ease ease : monotonic)
    {
        float previous = 0.f;
        for (int i = 1; i <= 200; ++i)
        {
            const float v = EvaluateEase(ease, i / 200.f);
            // The small margin forgives rounding between neighbouring samples. The upper bound has
            // none, so these curves may not pass 1 even slightly.
            ASSERT_GE(v, previous - 1e-6f) << EaseName(ease) << " at step " << i;
            ASSERT_LE(v, 1.f) << EaseName(ease);
            previous = v;
        }
    }
}

TEST(Ease, InOutCurvesArePointSymmetricAboutTheMiddle)
{
    const Ease inOut[] = {Ease::InOutSine,  Ease::InOutQuad,  Ease::InOutCubic,
                          Ease::InOutQuart, Ease::InOutQuint, Ease::InOutExpo,
                          Ease::InOutCirc,  Ease::InOutBack,  Ease::InOutBounce};
    for (Ease ease : inOut)
        for (float t : {0.1f, 0.2f, 0.3f, 0.45f})
            EXPECT_NEAR(EvaluateEase(ease, t) + EvaluateEase(ease, 1.f - t), 1.f, 1e-5f)
                << EaseName(ease) << " " << t;
}

TEST(Ease, DefaultIsOutQuadAndUnknownNamesAreRejected)
{
    EXPECT_EQ(DefaultEase, Ease::OutQuad);
    // Starts as a value that none of the rejected names stands for, so the check after them shows
    // that a failed parse leaves the output alone.
    Ease e = Ease::Linear;
    EXPECT_FALSE(ParseEase("outquad", e));
    EXPECT_FALSE(ParseEase("", e));
    // Count is the end marker of the enum, not an ease, so its name must not parse.
    EXPECT_FALSE(ParseEase("Count", e));
    EXPECT_EQ(e, Ease::Linear);
    EXPECT_STREQ(EaseName(Ease::Count), "Unknown");
    // A value past the end, as from a bad cast, gets the same fallback text as Count instead of
    // reading outside the names.
    EXPECT_STREQ(EaseName(static_cast<Ease>(200)), "Unknown");
}
} // namespace
} // namespace Anvil
