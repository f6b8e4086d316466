/*
 * Samples curves built from keys or from a named ease, at times inside and outside their range.
 * Curves of keys hold their end values, and a named ease is looked up when evaluated.
 */
#include "platform/tween/AnimationCurve.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Anvil;

TEST(AnimationCurveTest, EmptyCurveIsZeroEverywhere)
{
    const AnimationCurve curve;
    EXPECT_TRUE(curve.Empty());
    for (float t : {-1.f, 0.f, 0.5f, 1.f, 3.f})
        EXPECT_EQ(curve.Evaluate(t), 0.f);
}

TEST(AnimationCurveTest, KeysHoldTheirEndsAndInterpolateBetween)
{
    struct Case
    {
        AnimationCurve curve;
        float t, expected;
    };
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    // Runs from (0, 0) to (2, 10). At t = 0.5 a quarter has passed, and 3 * 0.25^2 - 2 * 0.25^3 =
    // 0.15625, times 10 gives 1.5625.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
    for (const Case& c : {Case{line, -0.5f, 0.f}, Case{line, 0.25f, 0.25f}, Case{line, 0.5f, 0.5f},
                          Case{line, 1.5f, 1.f}, Case{ease, 1.f, 5.f}, Case{ease, 0.5f, 1.5625f},
                          Case{AnimationCurve({{0.3f, 7.f, 0, 0}}), 0.9f, 7.f}})
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-4f) << "t=" << c.t;
}

TEST(AnimationCurveTest, ThreeKeysPickTheirSegment)
{
    // The slopes mirror each other about t = 1, so 0.5 and 1.5, in different segments, must give
    // equal values.
    const AnimationCurve curve({{0, 0, 0, 1}, {1, 1, 1, -1}, {2, 0, -1, 0}});
    EXPECT_NEAR(curve.Evaluate(1.f), 1.f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(0.5f), curve.Evaluate(1.5f), 1e-5f); // symmetric
}

TEST(AnimationCurveTest, EaseNameFollowsTheTweenEaseAndABadNameWarnsOnce)
{
    AnimationCurve curve = AnimationCurve::FromEase(Ease::OutCubic);
    EXPECT_NEAR(curve.Evaluate(0.5f), EvaluateEase(Ease::OutCubic, 0.5f), 1e-6f);
    EXPECT_EQ(curve.Evaluate(2.f), 1.f);

    Anvil::Test::LogCapture log;
    // Set after an evaluation, so the curve may not cling to the ease it found first.
    curve.ease = "Wobbly";
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(curve.Evaluate(0.5f), EvaluateEase(DefaultEase, 0.5f), 1e-6f);
    EXPECT_EQ(log.Count(Severity::Warning, "Wobbly"), 1);
}
