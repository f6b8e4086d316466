/*
 * Plays scripted mouse steps over a UIButton and checks the colour of the widget it tints. SetUp
 * builds one touchable red sprite with a button on it; a test queues steps on the shared scripted
 * input, and each frame then consumes one of them. The number of frames run therefore has to cover
 * the number of steps queued. Colours are read from the sprite after those frames.
 */
#include "tests/platform/ui/UIFixture.h"

#include <gtest/gtest.h>

using namespace Anvil;

namespace
{
// Alpha is left out of the comparison because a tint changes only the rgb part; the blending test
// checks alpha by itself.
void ExpectRgb(const Color& aActual, const Color& aExpected, const char* aWhat)
{
    EXPECT_FLOAT_EQ(aActual.r, aExpected.r) << aWhat;
    EXPECT_FLOAT_EQ(aActual.g, aExpected.g) << aWhat;
    EXPECT_FLOAT_EQ(aActual.b, aExpected.b) << aWhat;
}
} // namespace

// A red button of 200 x 100 in the middle, its tints replacing the red.
class Button : public Test::UIFixture
{
  protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        sprite = &AddWidget("Button", {0, 0}, {200, 100});
        sprite->SetTouchable(true);
        sprite->SetColor(red);
        button = &sprite->GetGameObject().AddComponent<UIButton>();
        // With no duration a tint is complete in the frame that starts it, so exact colours can be
        // compared frame by frame.
        button->duration = 0.f;
        button->hover = Color(0.2f, 0.6f, 1.f);
        button->pressed = Color(0.1f, 0.3f, 0.5f);
        button->disabledColor = Color(0.5f, 0.5f, 0.5f);
        RunFrames(1);
    }
    const Color red{1.f, 0.f, 0.f, 1.f};
    UISprite* sprite = nullptr;
    UIButton* button = nullptr;
};

TEST_F(Button, TintsReplaceTheWidgetsColourAndGiveItBack)
{
    const Vector2 centre = Screen({0, 0}), away = Screen({500, 500});
    // Four steps for the four single frames below: enter, press, release, leave.
    input.Script().Mouse().MoveTo(centre).Down(centre).Up().MoveTo(away);
    RunFrames(1);
    ExpectRgb(sprite->GetColor(), button->hover, "hovered: the hover colour itself, not red times it");
    RunFrames(1);
    ExpectRgb(sprite->GetColor(), button->pressed, "pressed");
    RunFrames(1);
    ExpectRgb(sprite->GetColor(), button->hover, "released with the mouse still over it");
    RunFrames(1);
    ExpectRgb(sprite->GetColor(), red, "left");
    button->SetIsEnabled(false);
    // No frame runs between the call and the check: enabling and disabling tint at once, unlike
    // the pointer's tints, which wait for input.
    ExpectRgb(sprite->GetColor(), button->disabledColor, "disabled");
    button->SetIsEnabled(true);
    ExpectRgb(sprite->GetColor(), red, "enabled again");
}

TEST_F(Button, AColourSetByOtherCodeIsTheNewOwnColour)
{
    const Color green{0.f, 1.f, 0.f, 1.f};
    sprite->SetColor(green);
    // This frame passes before any hover, while the widget shows plain green, so green and not a
    // tint is what the button can take as its own colour.
    RunFrames(1);
    input.Script().Mouse().MoveTo(Screen({0, 0})).MoveTo(Screen({500, 500}));
    RunFrames(3);
    ExpectRgb(sprite->GetColor(), green, "back to green after the hover, not to the red it started with");
    EXPECT_EQ(button->DefaultColor(), green);
}

TEST_F(Button, TintsBlendOverTheirDurationAndNeverTouchAlpha)
{
    button->duration = 0.5f;
    sprite->SetAlpha(0.4f);
    RunFrames(1);
    input.Script().Mouse().MoveTo(Screen({0, 0}));
    RunFrames(1 + 15); // the hover arrives, then half the duration at 1/60 s a frame
    const Color half = Color::Lerp(red, button->hover, 0.5f);
    // Halfway is r 0.6 and b 0.5. One frame is 1/30 of the blend and moves blue by about 0.033, so
    // the tolerance allows for one frame of difference.
    EXPECT_NEAR(sprite->GetColor().r, half.r, 0.04f);
    EXPECT_NEAR(sprite->GetColor().b, half.b, 0.04f);
    RunFrames(20);
    ExpectRgb(sprite->GetColor(), button->hover, "there after the duration");
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.4f);
}

TEST_F(Button, AClearedOrOtherTargetIsWhatGetsTinted)
{
    UISprite& icon = AddWidget("Icon", {0, 0}, {50, 50}, &sprite->GetTransform());
    button->tweenTarget = &icon;
    input.Script().Mouse().MoveTo(Screen({0, 0}));
    RunFrames(2);
    ExpectRgb(icon.GetColor(), button->hover, "the target is tinted");
    ExpectRgb(sprite->GetColor(), red, "the button's own widget is not");
    button->ClearTweenTarget();
    // The pointer leaves and comes back so that a fresh hover happens after the clearing; the
    // hover from before would prove nothing.
    input.Script().Mouse().MoveTo(Screen({500, 500})).MoveTo(Screen({0, 0}));
    RunFrames(3);
    ExpectRgb(sprite->GetColor(), red, "nothing is tinted once the target is cleared");
}
