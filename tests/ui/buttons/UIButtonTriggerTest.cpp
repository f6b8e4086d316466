/*
 * Checks a button trigger on a live UI root: one test sends a scripted tap through the UI camera,
 * while others call its press and hover handlers or its setters directly. The fixture builds a
 * touchable button and records its five events by name in one list, so a test can compare both
 * which events came and in what order. Tweened effects need frames to pass, so the scale, alpha
 * and colour checks run time forward first. Tests that need an untouched trigger build their own
 * object under the root.
 */
#include "ui/buttons/UIButtonTrigger.h"
#include "ui/buttons/UIButtonTriggerExtension.h"

#include "platform/scene/Transform.h"
#include "platform/ui/UIButton.h"
#include "tests/ui/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kiln;
using namespace Anvil;

namespace
{
class ButtonTriggerTest : public Kiln::Test::ScreenFixture
{
  protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        UISprite& sprite = AddWidget("Button", {0, -400}, {300, 120});
        sprite.SetTouchable(true);
        button = &sprite.GetGameObject().AddComponent<UIButtonTrigger>();
        // The handlers share one list, which keeps the order across different events. Each holds
        // its own copy of the name, because the loop's bindings are gone when the event fires.
        for (auto [event, name] : {std::pair{&button->EventOver, "over"},
                                   {&button->EventOut, "out"},
                                   {&button->EventDown, "down"},
                                   {&button->EventUp, "up"},
                                   {&button->EventClick, "click"}})
            event->Subscribe([this, name = std::string(name)] { events.push_back(name); });
        RunFrames(1);
    }
    float ScaleX() const { return button->GetTransform().GetLocalScale().x; }

    UIButtonTrigger* button = nullptr;
    std::vector<std::string> events;
};

TEST_F(ButtonTriggerTest, ATapPressesReleasesAndClicksThroughTheUICamera)
{
    input.Script().Finger(0).Tap(Screen({0, -400}));
    RunFrames(3);
    // The whole list is compared, so a tap must not raise "over" or "out" either.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(ButtonTriggerTest, QuickReleaseContinuesFromTheReachedScaleWithOneTween)
{
    button->OnPress(true);
    RunFor(0.05);
    const float reached = ScaleX();
    // After 0.05 s the press tween is still on its way from 1 to 0.9, which gives the release a
    // scale in between to start from.
    EXPECT_LT(reached, 1.f);
    EXPECT_GT(reached, 0.9f);
    // Taken while the press tween is running: an equal count after the release means that one
    // tween took the other's place instead of running beside it.
    const int tweens = TweenManager::Main().ActiveCount();
    button->OnPress(false);
    EXPECT_EQ(TweenManager::Main().ActiveCount(), tweens); // the press tween was replaced
    RunFrames(1);
    EXPECT_GE(ScaleX(), reached); // no jump back to 0.9 or 1
    RunFor(0.25);
    EXPECT_FLOAT_EQ(ScaleX(), 1.f);
}

TEST_F(ButtonTriggerTest, WithoutAnimationPressAndReleaseOnlyRaiseEvents)
{
    button->isAnimate = false;
    button->OnPress(true);
    RunFor(0.2);
    button->OnPress(false);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(ScaleX(), 1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ButtonTriggerTest, HoverRaisesOverAndOutOnlyWhenAsked)
{
    button->OnHover(true);
    button->OnHover(false);
    EXPECT_EQ(events, (std::vector<std::string>{"over", "out"}));
}

TEST_F(ButtonTriggerTest, AlphaBeforeAnythingElseInitialisesAndWrites)
{
    GameObject& go = GameObject::Create("Fresh", root->GetTransform());
    UISprite& sprite = go.AddComponent<UISprite>();
    UIButtonTrigger& fresh = go.AddComponent<UIButtonTrigger>();
    // No frame runs between adding the trigger and this call, so the trigger must reach the sprite
    // on first use without waiting for an update.
    fresh.SetAlpha(0.3f);
    EXPECT_FLOAT_EQ(sprite.Alpha(), 0.3f);
    EXPECT_FLOAT_EQ(fresh.Alpha(), 0.3f);
    fresh.SetScale(2.f);
    EXPECT_EQ(go.GetTransform().GetLocalScale(), Vector3(2.f));
    fresh.SetActive(false);
    EXPECT_FALSE(fresh.Active());
    EXPECT_FALSE(go.ActiveSelf());
}

TEST_F(ButtonTriggerTest, TheKitButtonNoLongerTintsTheWidget)
{
    GameObject& go = GameObject::Create("Tinted", root->GetTransform());
    UISprite& sprite = go.AddComponent<UISprite>();
    sprite.SetColor(Color{0.2f, 0.6f, 0.3f, 1.f});
    go.AddComponent<UIButton>();
    go.AddComponent<UIButtonTrigger>();
    RunFrames(1);
    // Notify is given the object, not one component, so the press is not aimed at the trigger
    // alone.
    UICamera::Notify(&go, [](IUIEventHandler& h) { h.OnPress(true); });
    RunFor(0.3);
    EXPECT_EQ(sprite.GetColor(), (Color{0.2f, 0.6f, 0.3f, 1.f}));
}

TEST_F(ButtonTriggerTest, ExtensionFadesThroughTheTriggerAndMovesItsTransform)
{
    UIButtonTriggerExtension::DoAlpha(button, 1.f, 0.f, 0.25f).SetEase(Ease::InSine);
    EXPECT_FLOAT_EQ(button->Alpha(), 1.f);
    UIButtonTriggerExtension::DoScale(button, Vector3(1, 2, 3), 0.1f);
    UIButtonTriggerExtension::DoPosition(button, Vector3(5, 6, 0), 0.1f);
    // The three tweens run side by side on different properties, and 0.3 s outlasts the longest,
    // the 0.25 s fade.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(button->Alpha(), 0.f);
    EXPECT_EQ(button->GetTransform().GetLocalScale(), Vector3(1, 2, 3));
    EXPECT_EQ(button->GetTransform().GetLocalPosition(), Vector3(5, 6, 0));
}
} // namespace
