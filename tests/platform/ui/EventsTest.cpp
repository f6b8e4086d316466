/*
 * Plays scripted pointer input against real widgets and checks which object receives which event.
 * A test first places its widgets, then queues a script of finger or mouse actions, and RunFrames
 * plays it back while the UI turns it into callbacks. Spy components record those callbacks in
 * order, so a whole gesture can be compared with a list of names. Positions are given in UI units
 * and pass through Screen to become pixels. A few tests skip the callbacks and ask UICamera or
 * UISystem directly for the pressed object or the widget under a point.
 */
#include "platform/render/Camera.h"
#include "tests/platform/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Anvil;

namespace
{
struct Spy : Component, IUIEventHandler
{
    std::vector<std::string> calls;
    Vector2 dragged{0, 0};
    // No pointer in these tests uses this value, so it marks a spy that has not been pressed.
    int touchId = -99;
    void OnPress(bool aPressed) override
    {
        calls.push_back(aPressed ? "press" : "release");
        // The current touch is read while the event is being delivered. A release overwrites the
        // id stored by the press.
        touchId = UICamera::CurrentTouchId();
    }
    void OnClick() override { calls.push_back("click"); }
    void OnDrag(Vector2 aDelta) override
    {
        dragged += aDelta;
        // Drags in a row are folded into one entry, so the list does not depend on how many frames
        // a move took. The full distance is still summed in `dragged`.
        if (calls.empty() || calls.back() != "drag") calls.push_back("drag");
    }
    void OnHover(bool aOver) override { calls.push_back(aOver ? "hover" : "unhover"); }
};
} // namespace

class Events : public Test::UIFixture
{
  protected:
    // The spy sits on the same game object as the touchable sprite, so it hears exactly the events
    // sent to that widget.
    Spy& Touchable(const char* aName, Vector2 aPos, Vector2 aSize, int aDepth)
    {
        UISprite& w = AddWidget(aName, aPos, aSize);
        w.SetTouchable(true);
        w.SetDepth(aDepth);
        return w.GetGameObject().AddComponent<Spy>();
    }
};

TEST_F(Events, TapOnTopmostWidgetPressesAndClicks)
{
    Spy& below = Touchable("Below", {0, 0}, {300, 300}, 1);
    Spy& above = Touchable("Above", {0, 0}, {100, 100}, 2);
    input.Script().Finger(3).Tap(Screen({10, 10}));
    RunFrames(3);
    EXPECT_EQ(above.calls, (std::vector<std::string>{"press", "release", "click"}));
    EXPECT_EQ(above.touchId, 3);
    EXPECT_TRUE(below.calls.empty());
}

TEST_F(Events, UntouchableAndInactiveWidgetsAreSkipped)
{
    Spy& target = Touchable("Target", {0, 0}, {300, 300}, 1);
    UISprite& cover = AddWidget("Cover", {0, 0}, {300, 300});
    cover.SetDepth(5); // drawn on top but not touchable
    // It has the highest depth of the three and is touchable, so only being inactive keeps it from
    // taking the tap.
    Spy& hidden = Touchable("Hidden", {0, 0}, {300, 300}, 9);
    hidden.GetGameObject().SetActive(false);
    input.Script().Finger(0).Tap(Screen({0, 0}));
    RunFrames(3);
    // Press, release and click all reached the lowest widget.
    EXPECT_EQ(target.calls.size(), 3u);
}

TEST_F(Events, DragDeliversPixelDeltasAndNoClickFarAway)
{
    Spy& stick = Touchable("Stick", {0, 0}, {1000, 1800}, 1);
    const Vector2 from = Screen({0, 0});
    // The offset is added after the conversion to the screen, so the 200 are pixels, which is also
    // the unit of the deltas. Ten moves plus the press and the release fit into the 14 frames.
    input.Script().Finger(0).Down(from).MoveTo(from + Vector2(200, 0), 10).Up();
    RunFrames(14);
    EXPECT_EQ(stick.calls, (std::vector<std::string>{"press", "drag", "release"}));
    EXPECT_NEAR(stick.dragged.x, 200.f, 1e-3f);
    EXPECT_NEAR(stick.dragged.y, 0.f, 1e-3f);
}

TEST_F(Events, PressKeepsItsObjectWhenTheFingerLeaves)
{
    Spy& button = Touchable("Button", {0, 0}, {100, 100}, 1);
    // The button reaches only 50 units from its centre, so the finger ends far outside. The
    // release must still go to the object that was pressed, or it would stay pressed, but it no
    // longer counts as a click.
    input.Script().Finger(0).Down(Screen({0, 0})).MoveTo(Screen({400, 0}), 3).Up();
    RunFrames(6);
    ASSERT_FALSE(button.calls.empty());
    EXPECT_EQ(button.calls.front(), "press");
    EXPECT_EQ(std::count(button.calls.begin(), button.calls.end(), "release"), 1);
    EXPECT_EQ(std::count(button.calls.begin(), button.calls.end(), "click"), 0);
}

TEST_F(Events, ButtonRaisesClickOnlyWhenEnabled)
{
    UISprite& w = AddWidget("Btn", {0, 0}, {200, 100});
    w.SetTouchable(true);
    UIButton& b = w.GetGameObject().AddComponent<UIButton>();
    int clicks = 0;
    b.EventClick.Subscribe([&] { ++clicks; });
    input.Script().Finger(0).Tap(Screen({0, 0})).Wait(2).Tap(Screen({0, 0}));
    // Stops after the first tap and before the second, so the button is disabled between them and
    // only the first one counts.
    RunFrames(2);
    b.SetIsEnabled(false);
    RunFrames(5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, SliderFollowsThePointer)
{
    UISprite& track = AddWidget("Track", {0, 0}, {400, 40});
    track.SetTouchable(true);
    // The fill covers the whole track but is not touchable, so the pointer reaches the track and
    // its slider.
    UISprite& fill = AddWidget("Fill", {0, 0}, {400, 40}, &track.GetTransform());
    fill.type = UISprite::Type::Filled;
    UISlider& slider = track.GetGameObject().AddComponent<UISlider>();
    slider.foreground = &fill;
    input.Script().Finger(0).Down(Screen({-100, 0})).MoveTo(Screen({100, 0}), 4).Up();
    // Only the press has been played. The track runs from -200 to 200, so x = -100 gives (-100 +
    // 200) / 400 = 0.25, and the end of the move at x = 100 gives 0.75.
    RunFrames(1);
    EXPECT_NEAR(slider.value, 0.25f, 1e-3f);
    RunFrames(6);
    EXPECT_NEAR(slider.value, 0.75f, 1e-3f);
    EXPECT_NEAR(fill.FillAmount(), 0.75f, 1e-3f);
}

TEST_F(Events, MouseHoverEntersAndLeaves)
{
    Spy& w = Touchable("W", {0, 0}, {100, 100}, 1);
    // No finger is chosen, so the mouse moves here with no button down. The second point is well
    // outside the widget, which reaches 50 units from its centre.
    input.Script().MoveTo(Screen({0, 0})).MoveTo(Screen({500, 500}));
    RunFrames(3);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"hover", "unhover"}));
}

TEST_F(Events, WorldSpacePanelIsTouchedThroughItsEventCamera)
{
    auto& camGo = GameObject::Create("Cam");
    camGo.GetTransform().SetPosition({0, 0, -10});
    Camera& cam = camGo.AddComponent<Camera>();
    auto& canvasGo = GameObject::Create("Canvas");
    canvasGo.GetTransform().SetLocalScale(Vector3(0.01f)); // 100 UI units per world unit
    UIPanel& panel = canvasGo.AddComponent<UIPanel>();
    panel.worldSpace = true;
    // Screen points reach this panel through this camera, as it stands in the world and not under
    // the fixture's root.
    panel.eventCamera = &cam;
    auto& w = GameObject::Create("Target", canvasGo.GetTransform());
    UISprite& sprite = w.AddComponent<UISprite>();
    sprite.SetSize(200, 200);
    sprite.SetTouchable(true);
    Spy& spy = w.AddComponent<Spy>();
    const Vector3 centre = cam.WorldToScreenPoint({0, 0, 0});
    // At a scale of 0.01 the sprite's 200 units are 2 world units, from -1 to 1, so x = 3 misses
    // it. That tap is played first and must leave no call behind.
    const Vector3 outside = cam.WorldToScreenPoint({3, 0, 0});
    input.Script().Finger(0).Tap({outside.x, outside.y}).Wait(1).Tap({centre.x, centre.y});
    RunFrames(6);
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"press", "release", "click"}));
}

TEST_F(Events, EachPointerDragsPastItsOwnThreshold)
{
    struct Case
    {
        bool mouse;
        float distance;
        bool drags;
    } const cases[] = {
        {true, 3.f, false}, // the mouse threshold is 4 pixels
        {true, 6.f, true},
        {false, 6.f, false}, // a finger's is 10
        {false, 12.f, true},
    };
    for (const Case& c : cases)
    {
        Spy& w = Touchable("W", {0, 0}, {400, 400}, 1);
        const Vector2 from = Screen({0, 0});
        InputScript script = input.Script();
        if (c.mouse)
            script.Mouse();
        else
            script.Finger(2);
        // The distance is split over two moves, so the threshold has to be measured from the point
        // of the press. Two mouse moves of 3 pixels are each below 4, yet their 6 together start a
        // drag.
        script.Down(from).MoveTo(from + Vector2(c.distance, 0), 2).Up();
        RunFrames(5);
        const bool dragged = std::count(w.calls.begin(), w.calls.end(), "drag") > 0;
        EXPECT_EQ(dragged, c.drags) << (c.mouse ? "mouse " : "finger ") << c.distance;
        Object::Destroy(&w.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(Events, ACanceledTouchReleasesWithoutAClick)
{
    Spy& w = Touchable("W", {0, 0}, {200, 200}, 1);
    // The press has to be matched by a release so that the widget does not stay pressed, but a
    // canceled touch is not a tap.
    input.Script().Finger(0).Down(Screen({0, 0})).Cancel();
    RunFrames(3);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"press", "release"}));
}

TEST_F(Events, SeveralUICamerasDeliverEachFrameOnce)
{
    Spy& w = Touchable("W", {0, 0}, {200, 200}, 1);
    auto& second = GameObject::Create("Second Root");
    second.AddComponent<UIRoot>().manualHeight = 1920;
    // If each camera handled the input by itself, the spy would get every event twice.
    second.AddComponent<UICamera>();
    input.Script().Finger(0).Tap(Screen({0, 0}));
    RunFrames(3);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"press", "release", "click"}));
}

TEST_F(Events, PressAndHoverStateEndsWithTheContext)
{
    Spy& w = Touchable("W", {0, 0}, {200, 200}, 1);
    // The finger is never lifted, so the press is still held when the context changes.
    input.Script().Finger(4).Down(Screen({0, 0}));
    RunFrames(2);
    ASSERT_EQ(UICamera::PressedObject(4), &w.GetGameObject());
    {
        // The pressed and hovered objects belong to the current context. A new one starts with
        // neither, and when the scope ends the earlier context is back with its press intact.
        ContextScope fresh;
        EXPECT_EQ(UICamera::PressedObject(4), nullptr);
        EXPECT_EQ(UICamera::HoveredObject(), nullptr);
    }
    EXPECT_EQ(UICamera::PressedObject(4), &w.GetGameObject());
}

TEST_F(Events, ClippingPanelsHideWhatIsOutsideFromTouches)
{
    auto& viewport = GameObject::Create("Viewport", root->GetTransform());
    UIPanel& clip = viewport.AddComponent<UIPanel>();
    clip.clipping = true;
    // Centred on the viewport, the clip reaches from -150 to 150 on both axes.
    clip.clipSize = {300, 300};
    UISprite& inside = AddWidget("Inside", {0, 0}, {100, 100}, &viewport.GetTransform());
    UISprite& outside = AddWidget("Outside", {400, 0}, {100, 100}, &viewport.GetTransform());
    // Spans x from 50 to 250 and y from 100 to 300. The point (140, 140) is inside both the widget
    // and the clip, while (200, 200) is inside the widget only.
    UISprite& straddling = AddWidget("Straddling", {150, 200}, {200, 200}, &viewport.GetTransform());
    for (UISprite* s : {&inside, &outside, &straddling})
        s->SetTouchable(true);
    EXPECT_EQ(UISystem::HitTest(*root, Screen({0, 0})), &inside);
    EXPECT_EQ(UISystem::HitTest(*root, Screen({400, 0})), nullptr);
    EXPECT_EQ(UISystem::HitTest(*root, Screen({140, 140})), &straddling) << "the part inside the clip";
    EXPECT_EQ(UISystem::HitTest(*root, Screen({200, 200})), nullptr) << "the part outside it";
    clip.clipping = false;
    // The same point that found nothing before now hits, so it was the clipping that hid the
    // widget.
    EXPECT_EQ(UISystem::HitTest(*root, Screen({400, 0})), &outside);
}
