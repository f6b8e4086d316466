/*
 * Checks how widgets under the fixture's UIRoot get their size, position and alpha. Most tests
 * change the screen, an anchor or an alpha and read the result straight away, because those values
 * are worked out on the call. Frames are run only where a result waits for the loop: a widget
 * following a resized target, and the root's resize event. The last test also builds the draw
 * views, to compare the drawn alpha with the computed one.
 */
#include "platform/render/Mesh.h"
#include "tests/platform/ui/UIFixture.h"

#include <gtest/gtest.h>

using namespace Anvil;

class Widgets : public Test::UIFixture
{
};

TEST_F(Widgets, RootVirtualSizeFollowsAspectAtFixedHeight)
{
    // 1792 units over 896 pixels is 2 units a pixel, and 414 pixels across then make 828 units.
    root->manualHeight = 1792;
    Input::State().SetScreenSize(414, 896);
    EXPECT_FLOAT_EQ(root->VirtualSize().y, 1792.f);
    EXPECT_FLOAT_EQ(root->VirtualSize().x, 828.f);
    EXPECT_FLOAT_EQ(root->PixelSizeAdjustment(), 2.f);
    // The root's origin is the middle of the screen, so pixel (0, 0) lies half the virtual size
    // away on both axes: -828 / 2 and -1792 / 2.
    const Vector2 local = root->ScreenToLocal({0, 0});
    EXPECT_FLOAT_EQ(local.x, -414.f);
    EXPECT_FLOAT_EQ(local.y, -896.f);
}

TEST_F(Widgets, NarrowScreensKeepTheDesignWidthOnScreen)
{
    root->manualHeight = 1792;
    Input::State().SetScreenSize(1080, 2400);
    // 1792 * 1080 / 2400 = 806.4, less than the 828 the design needs.
    EXPECT_NEAR(root->VirtualSize().x, 806.4f, 1e-2f) << "the height is fixed unless a width is set";
    // With a width set, the height gives way on screens narrower than 828 : 1792. For 1080x2400 it
    // becomes 828 * 2400 / 1080 = 1840; for 1440x2560 it stays 1792 and the width grows to 1792 *
    // 1440 / 2560 = 1008.
    root->manualWidth = 828;
    struct Case
    {
        int width, height;
        float virtualWidth, virtualHeight;
    } const cases[] = {
        {1440, 2560, 1008.f, 1792.f}, // wider than the design: more width
        {1242, 2688, 828.f, 1792.f},  // the design's aspect
        {1080, 2400, 828.f, 1840.f},  // narrower: more height, all 828 units wide
        {720, 1800, 828.f, 2070.f},
    };
    for (const Case& c : cases)
    {
        Input::State().SetScreenSize(c.width, c.height);
        EXPECT_NEAR(root->VirtualSize().x, c.virtualWidth, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(root->VirtualSize().y, c.virtualHeight, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(root->ActiveHeight(), c.virtualHeight, 1e-2f);
    }
}

TEST_F(Widgets, AnchorToRootWithOutsideOffsets)
{
    UIWidget& view = AddWidget<UIWidget>("View", {0, 0}, {10, 10});
    // This overload takes left, top, right, bottom, while the one with relative values takes left,
    // bottom, right, top. Here each edge lies 10 units outside the root: 1080 + 20 by 1920 + 20,
    // still centred.
    view.SetAnchor(&root->GetGameObject(), -10, 10, 10, -10);
    EXPECT_FLOAT_EQ(view.Width(), 1100.f);
    EXPECT_FLOAT_EQ(view.Height(), 1940.f);
    EXPECT_NEAR(view.GetTransform().GetLocalPosition().x, 0.f, 1e-4f);
    EXPECT_NEAR(view.GetTransform().GetLocalPosition().y, 0.f, 1e-4f);
}

TEST_F(Widgets, RelativeAnchorsFollowTheTargetWhenItResizes)
{
    UIWidget& panel = AddWidget<UIWidget>("Panel", {0, 0}, {400, 200});
    UIWidget& bar = AddWidget<UIWidget>("Bar", {0, 0}, {50, 20}, &panel.GetTransform());
    // Left half of the panel, 5 units inside at the top and bottom.
    bar.SetAnchor(&panel.GetGameObject(), 0.f, 0.f, 0.f, 5.f, 0.5f, 0.f, 1.f, -5.f);
    // SetAnchor lays the widget out at once. The panel spans -200 to 200, so its left half is 200
    // wide with its centre at -100; the height is 200 less 5 at each end.
    EXPECT_FLOAT_EQ(bar.Width(), 200.f);
    EXPECT_FLOAT_EQ(bar.Height(), 190.f);
    EXPECT_NEAR(bar.GetTransform().GetLocalPosition().x, -100.f, 1e-3f);
    panel.SetSize(800, 200);
    RunFrames(1); // layout runs in LateUpdate
    // The panel now spans -400 to 400: its left half is 400 wide, centred on -200.
    EXPECT_FLOAT_EQ(bar.Width(), 400.f);
    EXPECT_NEAR(bar.GetTransform().GetLocalPosition().x, -200.f, 1e-3f);
}

TEST_F(Widgets, AnchorOffsetsAreRoundedToWholePixels)
{
    UIWidget& w = AddWidget<UIWidget>("W", {0, 0}, {10, 10});
    // Rounding goes to the nearest whole number and not towards zero: -10.6 becomes -11, where
    // cutting off the fraction would give -10.
    w.SetAnchor(&root->GetGameObject(), 10.4f, -10.6f, -10.4f, 10.6f);
    EXPECT_FLOAT_EQ(w.leftAnchor.absolute, 10.f);
    EXPECT_FLOAT_EQ(w.topAnchor.absolute, -11.f);
    EXPECT_FLOAT_EQ(w.bottomAnchor.absolute, 11.f);
}

TEST_F(Widgets, AlphaMultipliesDownTheTree)
{
    auto& panelGo = GameObject::Create("Panel", root->GetTransform());
    UIPanel& panel = panelGo.AddComponent<UIPanel>();
    panel.SetAlpha(0.5f);
    UIWidget& parent = AddWidget<UIWidget>("Parent", {0, 0}, {10, 10}, &panelGo.GetTransform());
    parent.SetAlpha(0.5f);
    UISprite& child = AddWidget("Child", {0, 0}, {10, 10}, &parent.GetTransform());
    child.SetAlpha(0.8f);
    // 0.5 of the panel * 0.5 of the parent * 0.8 of its own; the root's 0.5 below halves it again.
    EXPECT_NEAR(child.FinalAlpha(), 0.2f, 1e-6f);
    root->SetAlpha(0.5f);
    EXPECT_NEAR(child.FinalAlpha(), 0.1f, 1e-6f);
}

TEST_F(Widgets, ResizeEventWhenTheScreenChanges)
{
    std::vector<Vector2> sizes;
    root->EventResize.Subscribe([&](Vector2 s) { sizes.push_back(s); });
    RunFrames(1);
    input.Script().Resize(1920, 1080);
    RunFrames(2);
    // One event for the size at the start and one for the change; the extra frame must not add a
    // third.
    ASSERT_EQ(sizes.size(), 2u);
    // The height stays at 1920 units, so the width is 1920 * 1920 / 1080, about 3413.
    EXPECT_NEAR(sizes[1].x, 1920.f * 1920.f / 1080.f, 1e-2f);
}

TEST_F(Widgets, APanelFadesTheWidgetOnItsOwnObjectAndWhatIsBelow)
{
    // A view: its background sprite and its panel on one object.
    UISprite& view = AddWidget("View", {0, 0}, {100, 100});
    UIPanel& panel = view.GetGameObject().AddComponent<UIPanel>();
    UISprite& child = AddWidget("Child", {0, 0}, {10, 10}, &view.GetTransform());
    panel.SetAlpha(0.5f);
    EXPECT_NEAR(view.FinalAlpha(), 0.5f, 1e-6f);
    EXPECT_NEAR(child.FinalAlpha(), 0.5f, 1e-6f);
    view.SetAlpha(0.5f);
    // The panel's 0.5 times the view's own 0.5; the child adds nothing, its own alpha being 1.
    EXPECT_NEAR(child.FinalAlpha(), 0.25f, 1e-6f);
    // Drawing hands the same alpha down the tree.
    std::vector<UIView> views;
    UISystem::BuildViews(views);
    ASSERT_EQ(views.size(), 1u);
    const Mesh& mesh = *views[0].items.Items()[0].mesh;
    // Four vertices a quad, so colours 0 and 4 belong to different quads: both widgets are checked
    // although they share a mesh.
    ASSERT_EQ(mesh.GetColors().size(), 8u); // two simple quads
    EXPECT_NEAR(mesh.GetColors()[0].a, 0.25f, 1e-6f);
    EXPECT_NEAR(mesh.GetColors()[4].a, 0.25f, 1e-6f);
}
