/*
 * Checks two small animations that write to local transforms: a gem that bobs and swings about set
 * centres, and a cross hair whose parts jump out on a shot and glide back. Frames are run and the
 * transforms are read, as limits for the gem and as positions at known times for the cross hair.
 */
#include "ui/crosschair/CrossChair.h"
#include "ui/gems/GemRotator.h"

#include "platform/scene/Transform.h"
#include "tests/ui/ScreenFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Kiln;
using namespace Anvil;

namespace
{
using GemsTest = Kiln::Test::ScreenFixture;

TEST_F(GemsTest, AGemBobsAndSwingsAroundItsOffsetsKeepingItsOtherAxes)
{
    GameObject& go = GameObject::Create("Gem");
    go.GetTransform().SetLocalPosition({3, 0, 4});
    go.GetTransform().SetLocalEulerAngles({10, 0, 0});
    auto& gem = go.AddComponent<GemRotator>();
    // The second number is the reach and the third the centre: 1 ± 0.25 gives heights from 0.75 to
    // 1.25, and 90 ± 30 below gives angles from 60 to 120.
    gem.levitation = {2.f, 0.25f, 1.f};
    gem.rotation = {1.5f, 30.f, 90.f};
    for (int i = 0; i < 60; ++i)
    {
        RunFrames(1);
        const Vector3 p = go.GetTransform().GetLocalPosition();
        EXPECT_FLOAT_EQ(p.x, 3.f);
        EXPECT_FLOAT_EQ(p.z, 4.f);
        EXPECT_GE(p.y, 0.75f - 1e-4f);
        EXPECT_LE(p.y, 1.25f + 1e-4f);
        const Vector3 e = go.GetTransform().GetLocalEulerAngles();
        EXPECT_NEAR(e.x, 10.f, 0.01f);
        EXPECT_GE(e.y, 60.f - 0.01f);
        EXPECT_LE(e.y, 120.f + 0.01f);
    }
}

TEST_F(GemsTest, TwoGemsStartAtTheirOwnPhase)
{
    auto& a = GameObject::Create("A").AddComponent<GemRotator>();
    auto& b = GameObject::Create("B").AddComponent<GemRotator>();
    // Settings and running time are the same for both gems, so only a different starting phase can
    // set their heights apart.
    a.levitation = b.levitation = {1.f, 1.f, 0.f};
    RunFrames(1);
    EXPECT_NE(a.GetTransform().GetLocalPosition().y, b.GetTransform().GetLocalPosition().y);
}

TEST_F(GemsTest, TheCrossHairJumpsOutAndSettlesBack)
{
    UIWidget& own = AddWidget<UIWidget>("Cross", {0, 0}, {100, 100});
    auto& cross = own.GetGameObject().AddComponent<CrossChair>();
    Transform& part = AddWidget("Top", {0, 20}, {10, 10}, &own.GetTransform()).GetTransform();
    // The part rests at y = 20 and is thrown out to y = 60.
    cross.items.push_back({Ref<Transform>(&part), {0, 20, 0}, {0, 60, 0}});
    cross.animationTime = 0.5f;
    cross.animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
    cross.ShotAnimation();
    EXPECT_EQ(part.GetLocalPosition(), Vector3(0, 60, 0));
    RunFor(0.25);
    // Half of the 0.5 seconds on a linear curve is half the way back: 60 - 40 * 0.5 = 40. The
    // tolerance of 2 covers 0.025 seconds of travel at 80 units a second.
    EXPECT_NEAR(part.GetLocalPosition().y, 40.f, 2.f);
    RunFor(0.3);
    EXPECT_EQ(part.GetLocalPosition(), Vector3(0, 20, 0));
    EXPECT_FALSE(cross.IsAnimating());
    cross.ShotAnimation(); // a new shot starts from the out position again
    EXPECT_EQ(part.GetLocalPosition(), Vector3(0, 60, 0));
}
} // namespace
