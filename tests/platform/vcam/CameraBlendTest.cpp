/*
 * Checks the arithmetic of camera blends without a scene or frames: the weight a style gives for
 * the time spent, and the mix of two camera states at a given weight.
 */
#include "platform/vcam/CameraBlend.h"
#include "platform/vcam/CameraState.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
TEST(CameraBlend, EveryStyleRunsFromZeroToOneAndBendsItsOwnWay)
{
    struct Case
    {
        BlendStyle style;
        // At t = 0.25, EaseInOut is 3t² - 2t³, EaseIn is t² and HardIn t³. The Out styles mirror
        // them: 1 - 0.75² = 0.4375 and 1 - 0.75³ = 0.578125.
        float atQuarter; // weight a quarter of the way in
    };
    const Case cases[] = {
        {BlendStyle::Linear, 0.25f},    {BlendStyle::EaseInOut, 0.15625f}, {BlendStyle::EaseIn, 0.0625f},
        {BlendStyle::EaseOut, 0.4375f}, {BlendStyle::HardIn, 0.015625f},   {BlendStyle::HardOut, 0.578125f},
    };
    for (const Case& c : cases)
    {
        const CameraBlendDefinition d{c.style, 1.f};
        EXPECT_FLOAT_EQ(d.Weight(0.f), 0.f) << int(c.style);
        EXPECT_FLOAT_EQ(d.Weight(1.f), 1.f) << int(c.style);
        EXPECT_FLOAT_EQ(d.Weight(0.25f), c.atQuarter) << int(c.style);
        // Times before the start and past the end are held at 0 and 1, so a late frame can't
        // overshoot.
        EXPECT_FLOAT_EQ(d.Weight(-3.f), 0.f) << int(c.style);
        EXPECT_FLOAT_EQ(d.Weight(4.f), 1.f) << int(c.style);
        EXPECT_FALSE(d.IsCut());
    }
    // Either is enough for a cut: the Cut style whatever its time, or a time of zero whatever the
    // style.
    EXPECT_TRUE((CameraBlendDefinition{BlendStyle::Cut, 2.f}).IsCut());
    EXPECT_TRUE((CameraBlendDefinition{BlendStyle::Linear, 0.f}).IsCut());
}

TEST(CameraState, LerpBlendsPlacementAndLensTheShortWay)
{
    CameraState a, b;
    a.position = {0, 0, 0};
    b.position = {4, 0, 0};
    // The two headings are 20 degrees apart across zero, so the middle is 10 degrees from each.
    a.rotation = Math::Euler(0.f, 350.f, 0.f);
    b.rotation = Math::Euler(0.f, 10.f, 0.f);
    a.lens.fieldOfView = 40.f;
    b.lens.fieldOfView = 80.f;
    const CameraState mid = CameraState::Lerp(a, b, 0.5f);
    EXPECT_FLOAT_EQ(mid.position.x, 2.f);
    EXPECT_FLOAT_EQ(mid.lens.fieldOfView, 60.f);
    EXPECT_NEAR(Math::Angle(mid.rotation, Math::Identity()), 0.f, 1e-2f); // through 0, not 180
}
} // namespace
} // namespace Anvil
