/*
 * Drives a TouchStickView with scripted fingers and screen resizes, then checks what it reports
 * and where its sprites stand. SetUp builds the view on a wide touch area and subscribes counters
 * to its two events. A test queues input with input.Script(), which is played as RunFrames or
 * RunFor advances, so frames have to run before its effect is checked. Touch points are written
 * relative to the screen centre and At turns them into pixels.
 */
#include "ui/touchstick/TouchStickView.h"

#include "platform/scene/Transform.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/resize/ResizeScreenHandler.h"

#include <gtest/gtest.h>

using namespace Kiln;
using namespace Anvil;

namespace
{
class TouchStickViewTest : public Kiln::Test::ScreenFixture
{
  protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        handler = &GameObject::Create("Bootstrap").AddComponent<ResizeScreenHandler>();
        // The handler is registered before any frame runs, so it is there when the view
        // initialises.
        injector->RegisterSingleton<ResizeScreenHandler>(handler);

        UIWidget& area = AddWidget<UIWidget>("TouchStickView", {0, 0}, {3000, 4000});
        area.SetTouchable(true);
        stick = &area.GetGameObject().AddComponent<TouchStickView>();
        stick->container = Ref<Transform>(&area.GetTransform());
        stick->sprBackground =
            Ref<UISprite>(&AddWidget("Background", {0, 0}, {240, 240}, &area.GetTransform()));
        stick->sprStick = Ref<UISprite>(&AddWidget("Stick", {0, 0}, {100, 100}, &area.GetTransform()));
        stick->radius = 100.f;
        stick->EventTouch.Subscribe([this] { ++touches; });
        stick->EventRelease.Subscribe([this] { ++releases; });
        RunFrames(1); // initialises on its first frame
    }
    Vector3 Base() const { return stick->GetTransform().GetLocalPosition(); }
    Vector3 Knob() const { return stick->sprStick->GetTransform().GetLocalPosition(); }
    static Vector2 At(Vector2 aLocal) { return aLocal + Vector2(kScreenWidth / 2.f, kScreenHeight / 2.f); }

    ResizeScreenHandler* handler = nullptr;
    TouchStickView* stick = nullptr;
    int touches = 0;
    int releases = 0;
};

TEST_F(TouchStickViewTest, TheBaseRestsAtItsOffsetAboveTheBottom)
{
    RunFor(0.3);
    EXPECT_TRUE(stick->IsInitialized());
    // No offset has been set yet, so 0.2 is the starting one: the base rests (0.5 - 0.2) * 1792 =
    // 537.6 below the centre. An offset of 0.5 puts it on the centre.
    EXPECT_NEAR(Base().y, -(0.5f - 0.2f) * 1792.f, 1e-3f);
    EXPECT_NEAR(Base().x, 0.f, 1e-3f);
    EXPECT_FLOAT_EQ(stick->sprStick->Alpha(), 0.4f);
    stick->SetStickOffset(0.5f);
    RunFor(0.3);
    EXPECT_NEAR(Base().y, 0.f, 1e-3f);
}

TEST_F(TouchStickViewTest, APressPutsTheStickUnderTheFingerAndCallsTheOneShotOnce)
{
    int callbacks = 0;
    stick->OnTouch([&] { ++callbacks; });
    // Fingers 3 and 4 show that the stick is not tied to finger 0. Two presses raise two touch
    // events, while the callback passed to OnTouch runs for the first only.
    input.Script().Finger(3).Down(At({100, 200}));
    RunFrames(1);
    EXPECT_TRUE(stick->IsTouched());
    EXPECT_EQ(Base(), Vector3(100, 200, 0));
    RunFor(0.5); // the rest tween was killed: the base stays under the finger
    EXPECT_EQ(Base(), Vector3(100, 200, 0));
    input.Script().Finger(3).Up().Wait(2).Finger(4).Tap(At({-50, 0}));
    RunFrames(6);
    EXPECT_EQ(touches, 2);
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TouchStickViewTest, DragsGiveDirectionAngleAndForce)
{
    // The expected direction is the drag divided by the radius of 100, cut to length 1: (50, 0)
    // gives 0.5, (300, 0) gives 1 rather than 3, and (-30, -40) is 50 long, so its force is 0.5.
    struct Case
    {
        Vector2 drag;
        Vector2 direction;
        float force;
    };
    // The widget kit delivers no drag below its 10 px threshold: a dead zone around the press.
    for (const Case& c : {Case{{5, 0}, {0, 0}, 0.f}, Case{{50, 0}, {0.5f, 0}, 0.5f},
                          Case{{300, 0}, {1, 0}, 1.f}, Case{{0, -100}, {0, -1}, 1.f},
                          Case{{60, 80}, {0.6f, 0.8f}, 1.f}, Case{{-30, -40}, {-0.3f, -0.4f}, 0.5f}})
    {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << "," << c.drag.y);
        input.Script().Finger(0).Down(At({0, 0})).MoveTo(At(c.drag), 3);
        RunFrames(4);
        EXPECT_NEAR(stick->Direction().x, c.direction.x, 1e-3f);
        EXPECT_NEAR(stick->Direction().y, c.direction.y, 1e-3f);
        EXPECT_NEAR(stick->Force(), c.force, 1e-3f);
        if (c.force > 0.f)
        {
            EXPECT_NEAR(stick->Angle(), std::atan2(c.drag.y, c.drag.x) * Math::Rad2Deg, 1e-2f);
            EXPECT_NEAR(Knob().x, c.direction.x * 100.f, 1e-2f);
            EXPECT_NEAR(Knob().y, c.direction.y * 100.f, 1e-2f);
        }
        input.Script().Finger(0).Up();
        RunFrames(2);
        EXPECT_FALSE(stick->IsTouched());
        EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    }
}

TEST_F(TouchStickViewTest, ASecondFingerNeitherMovesNorReleasesTheStick)
{
    // If the second finger took over, the base would jump to (200, 200) and a second touch would
    // be counted. The direction has to stay at 50 / 100 = 0.5.
    input.Script().Finger(0).Down(At({0, 0})).MoveTo(At({50, 0}), 2).Wait(10);
    input.Script().Wait(2).Finger(1).Down(At({200, 200})).MoveTo(At({200, 400}), 2).Up();
    RunFrames(8);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(stick->IsTouched());
    EXPECT_EQ(Base(), Vector3(0, 0, 0));
    EXPECT_NEAR(stick->Direction().x, 0.5f, 1e-3f);
}

TEST_F(TouchStickViewTest, DisablingWhileTouchedResetsAndIgnoresInput)
{
    input.Script().Finger(0).Down(At({0, 0})).MoveTo(At({80, 0}), 2).Wait(5).MoveTo(At({0, 80}), 2);
    RunFrames(4);
    // Without a touch in progress the reset checks below would prove nothing, so the test stops
    // here.
    ASSERT_TRUE(stick->IsTouched());
    stick->SetEnable(false);
    EXPECT_FALSE(stick->IsTouched());
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    // The finger is still down and moves on to (0, 80), which would give a direction of (0, 0.8)
    // if the disabled stick listened.
    RunFrames(8);
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    EXPECT_EQ(touches, 1);
}

TEST_F(TouchStickViewTest, AResizeReplacesTheBaseOnlyWhenIdle)
{
    input.Script().Finger(0).Down(At({100, 100}));
    RunFrames(1);
    input.Script().Resize(1080, 2400);
    RunFor(0.5);
    EXPECT_NEAR(Base().x, 100.f, 1e-3f);
    EXPECT_NEAR(Base().y, 100.f, 1e-3f);
    input.Script().Finger(0).Up();
    RunFor(0.5);
    // The sum keeps 1792 although the screen is now 2400 pixels high, so the rest position is not
    // counted in screen pixels. The offset of 0.3 set next gives -(0.5 - 0.3) * 1792 = -358.4.
    EXPECT_NEAR(Base().y, -0.3f * 1792.f, 1e-2f);
    stick->SetStickOffset(0.3f); // re-placed by an idle resize as well
    input.Script().Resize(828, 1792);
    RunFor(0.5);
    EXPECT_NEAR(Base().y, -0.2f * 1792.f, 1e-2f);
}

TEST_F(TouchStickViewTest, AfterReleaseTheKnobGlidesBackToTheCentre)
{
    input.Script().Finger(0).Down(At({0, 0})).MoveTo(At({0, 90}), 2).Up();
    RunFrames(3);
    // The knob is let go at 90. Still above 80 just after the release, then between 0 and half of
    // that 0.25 s later, it cannot have snapped to the centre.
    const float before = Knob().y;
    EXPECT_GT(before, 80.f);
    RunFor(0.25);
    EXPECT_LT(Knob().y, before * 0.5f);
    EXPECT_GT(Knob().y, 0.f);
    RunFor(3.0);
    EXPECT_NEAR(Knob().y, 0.f, 0.1f);
}

TEST_F(TouchStickViewTest, HiddenSpritesKeepTheInputAndShowFadesTheStickIn)
{
    stick->SetVisible(false);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(stick->sprStick->Alpha(), 0.f);
    EXPECT_FLOAT_EQ(stick->sprBackground->Alpha(), 0.f);
    input.Script().Finger(0).Down(At({0, 0})).MoveTo(At({100, 0}), 2);
    RunFrames(3);
    EXPECT_NEAR(stick->Direction().x, 1.f, 1e-3f);

    // This is the view's own alpha, read apart from the sprites' alpha checked above. Show is
    // sampled at 0.15 s, inside its wait, and at 0.35 s, when the fade has ended.
    stick->SetAlpha(0.f);
    stick->Show();
    RunFor(0.15);
    EXPECT_FLOAT_EQ(stick->Alpha(), 0.f); // waits 0.2 s
    RunFor(0.2);
    EXPECT_FLOAT_EQ(stick->Alpha(), 1.f);
}
} // namespace
