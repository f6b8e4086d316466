/*
 * Checks the layer of health bars, from a single bar's fill, sliding back fill and blinking to the
 * view that hands bars out by index. The fixture writes a bar prefab and gives it to the view as
 * its template, and the bars are made from it on request. Callers hold an index, not a bar: they
 * request it, update through it and release it, after which it can be handed out again with
 * another kind.
 */
#include "ui/healthbars/HealthBarItem.h"
#include "ui/healthbars/HealthBarView.h"

#include "platform/data/Instantiate.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/ScreenFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using namespace Anvil;

namespace
{
// Has to equal defaultColor in the prefab below, because the tests compare colours exactly.
const Color kDefault{26 / 255.f, 26 / 255.f, 26 / 255.f, 1.f}; // "#1a1a1aff"
const Color kRed{1.f, 0.f, 0.f, 1.f};
const Color kWhite{1.f, 1.f, 1.f, 1.f};

class HealthBarTest : public Kiln::Test::ScreenFixture
{
  protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        WriteAsset("Bars/Bar", R"({"name": "Bar", "components": [
            {"type": "UIWidget", "width": 200, "height": 30},
            {"type": "HealthBarItem", "background": {"ref": "Bg"}, "fill": {"ref": "Fill"},
             "previousFill": {"ref": "Back"}, "defaultColor": "#1a1a1aff",
             "blinkColors": ["#ff0000ff", "#ffffffff"],
             "fillCurve": {"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]},
             "visuals": [{"kind": "Player", "spriteName": "rounded"}, {"kind": "Enemy", "spriteName": "white"}]}],
          "children": [
            {"name": "Bg", "components": [{"type": "UISprite"}]},
            {"name": "Back", "components": [{"type": "UISprite"}]},
            {"name": "Fill", "components": [{"type": "UISprite"}]}]})");
        GameObject& go = GameObject::Create("HealthBarView", root->GetTransform());
        go.AddComponent<UIWidget>();
        view = &go.AddComponent<HealthBarView>();
        // The template must be set before the first request, which makes its bar from it.
        view->healthBarItemTemplate = Prefab("Bars/Bar");
    }
    // Dereferences what the view returns, so it is meant for indices that a request has handed
    // out.
    HealthBarItem& Bar(int aIndex) { return *view->Bar(aIndex); }

    HealthBarView* view = nullptr;
};

TEST_F(HealthBarTest, FillsTakeTheirWidthFromTheValue)
{
    const int i = view->RequestBar(HealthBarKind::Enemy);
    ASSERT_EQ(i, 0);
    struct Case
    {
        float value, fillWidth;
    };
    // The width is 16 + 168 * value in whole units: 0.5 gives 100, and 0.15 gives 41.2, shown as
    // 41. A value above 1 is not clamped, so 2 gives 352.
    for (const Case& c :
         {Case{1.f, 184.f}, Case{0.f, 16.f}, Case{0.5f, 100.f}, Case{0.15f, 41.f}, Case{2.f, 352.f}})
    {
        Bar(i).SetValueImmediate(c.value);
        EXPECT_FLOAT_EQ(Bar(i).fill->Width(), c.fillWidth) << c.value;
        EXPECT_FLOAT_EQ(Bar(i).previousFill->Width(), c.fillWidth) << c.value;
    }
}

TEST_F(HealthBarTest, TheBackFillSlidesToANewValueAndSameValuesDoNotRestartIt)
{
    const int i = view->RequestBar(HealthBarKind::Enemy);
    view->UpdateBar(i, 0.5f, {10, 20, 0});
    EXPECT_EQ(Bar(i).Position(), Vector3(10, 20, 0));
    // The front fill jumps to the new value, while the back fill still has the width of the full
    // bar and follows.
    EXPECT_FLOAT_EQ(Bar(i).fill->Width(), 100.f);
    EXPECT_FLOAT_EQ(Bar(i).previousFill->Width(), 184.f);
    RunFor(0.125);
    // The slide from 1 to 0.5 is linear here, so a visual value of 0.75 means that half of it is
    // over.
    EXPECT_NEAR(Bar(i).VisualValue(), 0.75f, 0.05f);
    RunFor(0.2);
    EXPECT_FALSE(Bar(i).IsAnimating());
    EXPECT_FLOAT_EQ(Bar(i).previousFill->Width(), 100.f);
    // Callers may send the same value each frame. If that restarted the slide, the bar would be
    // animating after each of these updates.
    for (int frame = 0; frame < 5; ++frame)
    {
        view->UpdateBar(i, 0.5f, {10, 20, 0});
        RunFrames(1);
        EXPECT_FALSE(Bar(i).IsAnimating());
    }
}

TEST_F(HealthBarTest, OnlyALowPlayerBarBlinksAndRecoveringRestoresTheColour)
{
    const int player = view->RequestBar(HealthBarKind::Player);
    const int enemy = view->RequestBar(HealthBarKind::Enemy);
    // Both bars get the same low value, so the kind alone decides which one blinks.
    view->SetValue(player, 0.15f);
    view->SetValue(enemy, 0.15f);
    EXPECT_TRUE(Bar(player).IsBlinking());
    EXPECT_FALSE(Bar(enemy).IsBlinking());
    RunFor(0.3); // past one blink interval
    EXPECT_NE(Bar(player).background->GetColor(), kDefault);
    EXPECT_EQ(Bar(enemy).background->GetColor(), kDefault);
    // 0.2 already counts as recovered. The colour must return at once, without waiting for the
    // next blink step.
    view->SetValue(player, 0.2f);
    EXPECT_FALSE(Bar(player).IsBlinking());
    EXPECT_EQ(Bar(player).background->GetColor(), kDefault);
}

TEST_F(HealthBarTest, BlinkingWalksTheColoursInALoop)
{
    const int i = view->RequestBar(HealthBarKind::Player);
    view->SetValue(i, 0.1f);
    std::vector<Color> seen;
    for (int step = 0; step < 4; ++step)
    {
        // Each wait has to pass exactly one blink interval, so 0.27 is tied to its length. The
        // first sample is white, the second colour of the list, and the walk then wraps round to
        // red.
        RunFor(0.27);
        seen.push_back(Bar(i).background->GetColor());
    }
    EXPECT_EQ(seen, (std::vector<Color>{kWhite, kRed, kWhite, kRed}));
}

TEST_F(HealthBarTest, RequestsReuseReleasedBarsAndIgnoreBadIndices)
{
    const int first = view->RequestBar(HealthBarKind::Player);
    const int second = view->RequestBar(HealthBarKind::Enemy);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Bar(0).fill->spriteName, "rounded");
    view->ReleaseBar(0);
    EXPECT_FALSE(Bar(0).GetGameObject().ActiveSelf());
    // The freed slot 0 is taken before a new bar is made, so the count stays at 2. The bar must
    // also take on the look of its new kind, as it was a player bar before.
    EXPECT_EQ(view->RequestBar(HealthBarKind::Enemy), 0);
    EXPECT_EQ(Bar(0).Kind(), HealthBarKind::Enemy);
    EXPECT_EQ(Bar(0).fill->spriteName, "white");
    EXPECT_EQ(view->BarCount(), 2);

    const Vector3 before = Bar(1).Position();
    // With two bars, 2 is the first index past the end. None of these calls may touch the
    // neighbouring bar, which keeps its position and its full value.
    for (int bad : {-1, 2, 99})
    {
        view->UpdateBar(bad, 0.3f, {5, 5, 5});
        view->SetPosition(bad, {5, 5, 5});
        view->SetValue(bad, 0.3f);
        view->ReleaseBar(bad);
    }
    EXPECT_EQ(Bar(1).Position(), before);
    EXPECT_FLOAT_EQ(Bar(1).Value(), 1.f);
}

TEST_F(HealthBarTest, ATemplateWithoutABarIsAssertedAndGivesNoIndex)
{
    WriteAsset("Bars/Empty", R"({"name": "Empty"})");
    view->healthBarItemTemplate = Prefab("Bars/Empty");
    // The capture has to exist before the request that logs the assert.
    Anvil::Test::LogCapture log;
    EXPECT_EQ(view->RequestBar(HealthBarKind::Player), -1);
    EXPECT_EQ(log.Count(Severity::Assert, "makes no HealthBarItem"), 1);
    EXPECT_EQ(view->BarCount(), 0);
}

TEST_F(HealthBarTest, TheLayerFadesInAndOut)
{
    view->SetActive(false);
    view->Show();
    // The object is active from the start of the fade but still transparent. On the way out it has
    // to stay active until the fade is over, or the fade could not be seen.
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(view->Alpha(), 0.f);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(view->Alpha(), 1.f);
    view->Hide();
    RunFor(0.3);
    EXPECT_FLOAT_EQ(view->Alpha(), 0.f);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}
} // namespace
