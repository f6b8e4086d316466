/*
 * Checks the tween helpers for widgets, sprites and labels: when the start value is taken, when
 * the end value is reached, and what happens if the target is missing or destroyed. Tests start a
 * tween, let frames run for a known time and then read the widget back.
 */
#include "ui/extensions/UIWidgetExtension.h"
#include "ui/extensions/UILabelExtension.h"
#include "ui/extensions/UISpriteExtension.h"

#include "platform/scene/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/ScreenFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using namespace Anvil;

namespace
{
class WidgetExtensionTest : public Kiln::Test::ScreenFixture
{
  protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        sprite = &AddWidget("Sprite", {0, 0}, {100, 100});
    }
    UISprite* sprite = nullptr;
};

TEST_F(WidgetExtensionTest, FourArgumentAlphaHidesAtOnceAndFadesIn)
{
    sprite->SetAlpha(1.f);
    // Linear easing makes the midpoint predictable: 0.15 s of 0.3 s gives 0.5. The tolerance of
    // 0.06 equals 0.018 s of this fade, as the run may not stop exactly at the midpoint.
    UIWidgetExtension::DoAlpha(sprite, 0.f, 1.f, 0.3f).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.f); // before any frame
    RunFor(0.15);
    EXPECT_NEAR(sprite->Alpha(), 0.5f, 0.06f);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1.f);
}

TEST_F(WidgetExtensionTest, ThreeArgumentFormsReadTheStartWhenTheDelayHasPassed)
{
    UIWidgetExtension::DoScale(sprite, Vector3(2.f), 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    RunFor(0.25);
    sprite->GetTransform().SetLocalScale(Vector3(4.f)); // changed during the delay
    RunFor(0.5);                                        // 0.25 s into the tween
    // The start is the 4 set during the delay, so halfway to 2 the scale is 3. A start read at the
    // call, when the scale was 1, would give 1.5.
    EXPECT_NEAR(sprite->GetTransform().GetLocalScale().x, 3.f, 0.15f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(sprite->GetTransform().GetLocalScale().x, 2.f);
}

TEST_F(WidgetExtensionTest, PositionFromSetsTheStartAtOnce)
{
    UIWidgetExtension::DoPosition(sprite, Vector3(0, 60, 0), Vector3(0, 0, 0), 0.25f);
    EXPECT_EQ(sprite->GetTransform().GetLocalPosition(), Vector3(0, 60, 0));
    RunFor(0.3);
    EXPECT_EQ(sprite->GetTransform().GetLocalPosition(), Vector3(0, 0, 0));
}

TEST_F(WidgetExtensionTest, ZeroDurationReachesTheEndOnTheFirstUpdate)
{
    UISpriteExtension::DoAlpha(sprite, 0.25f, 0.f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.25f);

    UILabel& label = AddWidget<UILabel>("Label", {0, 0}, {100, 40});
    UILabelExtension::DoPosition(&label, Vector3(10, 20, 0), 0.f);
    RunFrames(1);
    EXPECT_EQ(label.GetTransform().GetLocalPosition(), Vector3(10, 20, 0));
}

TEST_F(WidgetExtensionTest, MissingTargetIsAssertedAndGivesAnInertTween)
{
    Anvil::Test::LogCapture log;
    // The chained setters must still work on the inert tween. The 2 s run below passes the 1 s
    // delay plus the 0.3 s duration, so a callback that still fired would fail the test.
    Tween t = UIWidgetExtension::DoAlpha(nullptr, 0.f, 1.f, 0.3f).SetDelay(1.f).OnComplete([] { FAIL(); });
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(log.Count(Severity::Assert, "no target"), 1);
    RunFor(2.0);
}

TEST_F(WidgetExtensionTest, TweensStopWhenTheirWidgetIsDestroyed)
{
    bool completed = false;
    UIWidgetExtension::DoAlpha(sprite, 0.f, 0.2f).OnComplete([&] { completed = true; });
    Object::Destroy(&sprite->GetGameObject());
    // Runs past the tween's 0.2 s end, when the callback would have come if the tween had outlived
    // its widget.
    RunFor(0.5);
    EXPECT_FALSE(completed);
}
} // namespace
