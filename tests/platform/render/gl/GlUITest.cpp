// The widget kit drawn through the GL backend: premultiplied edges, distance-field text,
// clipping panels, world-space panels against the scene's depth.
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UI.h"

#include "tests/platform/render/gl/GlTestContext.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Anvil
{
namespace
{
// Size of the context, the input's screen and the UI root alike. X, Y and the pixel checks rely on
// the three being equal.
constexpr int kUIWidth = 200;
constexpr int kUIHeight = 300;

// A screen-space root on a 200x300 screen with a virtual height of 300: one UI unit per pixel.
class GlUI : public Test::SceneFixture
{
  protected:
    static void SetUpTestSuite() { gl = new Anvil::Test::GlTestContext(kUIWidth, kUIHeight); }
    static void TearDownTestSuite()
    {
        // The global pointer must not outlast the backend that gl is about to delete.
        RenderBackend::SetActive(nullptr);
        delete gl;
        gl = nullptr;
    }
    void SetUp() override
    {
        SceneFixture::SetUp();
        if (!gl->Ready()) GTEST_SKIP() << "no OpenGL 3.3 context here: " << gl->error;
        Input::State().SetScreenSize(kUIWidth, kUIHeight);
        auto& go = GameObject::Create("UI Root");
        root = &go.AddComponent<UIRoot>();
        root->manualHeight = kUIHeight;
        root->manualWidth = kUIWidth;
    }
    template <typename T = UISprite>
    T& Add(const char* aName, Vector2 aPos, Vector2 aSize, Transform* aParent = nullptr)
    {
        // Without a parent the widget hangs below the root, so its position counts from the middle
        // of the screen. With one, the position is relative to that parent.
        auto& go = GameObject::Create(aName, aParent ? *aParent : root->GetTransform());
        go.GetTransform().SetLocalPosition({aPos.x, aPos.y, 0});
        T& w = go.template AddComponent<T>();
        w.SetSize(aSize.x, aSize.y);
        return w;
    }
    // Screen pixel (origin bottom left) of a root-local point.
    static int X(float aLocal) { return static_cast<int>(aLocal + kUIWidth * 0.5f); }
    // The root's origin is the screen centre: a local y of 120 is row 270, and a local x of 20 is
    // column 120.
    static int Y(float aLocal) { return static_cast<int>(aLocal + kUIHeight * 0.5f); }

    // The screen-space UI over a clear of aBackground, read back.
    std::shared_ptr<Texture2D> Frame(const Color& aBackground, const DrawList* aScene = nullptr,
                                     const CameraData* aCamera = nullptr)
    {
        RenderBackend& backend = *gl->backend;
        backend.BeginFrame(kUIWidth, kUIHeight);
        // Most tests have no scene, and then a default camera with an empty list serves just to
        // clear the picture. A caller with a scene passes its own camera, whose clear settings are
        // replaced in this copy.
        CameraData clear = aCamera ? *aCamera : CameraData{};
        clear.clearColor = aBackground;
        clear.clearFlags = ClearFlags::SolidColor;
        backend.Render(clear, Lighting{}, aScene ? *aScene : DrawList{});
        std::vector<UIView> views;
        // Built after the scene render, so the screen-space views are drawn on top of it.
        UISystem::BuildViews(views);
        for (UIView& v : views)
        {
            // The pointers refer to items inside v, which stays unchanged until RenderView has
            // returned.
            std::vector<const DrawItem*> items;
            for (const DrawItem& item : v.items.Items())
                items.push_back(&item);
            backend.RenderView(v.camera, Lighting{}, items);
        }
        backend.EndFrame();
        return gl->context->ReadFramebuffer();
    }

    static Anvil::Test::GlTestContext* gl;
    UIRoot* root = nullptr;
};
Anvil::Test::GlTestContext* GlUI::gl = nullptr;

TEST_F(GlUI, StretchedAndSlicedSpritesHaveNoDarkFringe)
{
    // Grey shapes on the same grey: any pixel that differs is a fringe, darker where the
    // transparent texels around a sprite bleed in, lighter where alpha is applied twice.
    const Color grey(0.5f, 0.5f, 0.5f);
    UISprite& sliced = Add("Sliced", {-40, 60}, {110, 90});
    sliced.spriteName = "rounded";
    sliced.type = UISprite::Type::Sliced;
    UISprite& stretched = Add("Stretched", {40, -60}, {110, 170});
    stretched.spriteName = "circle";
    UISprite& filled = Add("Filled", {-50, -90}, {90, 90});
    filled.spriteName = "star";
    filled.type = UISprite::Type::Filled;
    // The radial cut adds slanted edges inside the star to those of its outline.
    filled.fillDirection = UISprite::FillDirection::Radial360;
    filled.fillAmount = 0.6f;
    for (UISprite* s : {&sliced, &stretched, &filled})
        s->SetColor(grey);
    const auto shot = Frame(grey);
    // Grey 0.5 is stored as about 128, so the largest distance from 128 over the three colour
    // channels is the strength of the worst fringe. Alpha is left out, and a difference of 2 is
    // allowed for rounding.
    int worst = 0;
    const auto& px = shot->Pixels();
    for (std::size_t i = 0; i < px.size(); i += 4)
        for (std::size_t k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(int(px[i + k]) - 128));
    EXPECT_LE(worst, 2);
    // The same shapes do show on another background.
    const auto onDark = Frame(Color(0.1f, 0.1f, 0.1f));
    EXPECT_NEAR(onDark->GetPixel(X(-40), Y(60)).r, 0.5f, 0.01f);
}

TEST_F(GlUI, LabelEdgesStaySharpWhenDrawnLarge)
{
    if (!UIFont::Default().Valid()) GTEST_SKIP() << "no TrueType font installed (fonts-dejavu-core)";
    UILabel& label = Add<UILabel>("Big", {0, 0}, {200, 250});
    label.text = "I";
    label.fontSize = 200;
    label.SetColor(Color::Black());
    const auto shot = Frame(Color::White());
    // Across the stem of the I on the middle row: white, a short edge, black, a short edge, white.
    int dark = 0, between = 0;
    for (int x = 0; x < kUIWidth; ++x)
    {
        const float v = shot->GetPixel(x, kUIHeight / 2).r;
        if (v < 0.1f)
            ++dark;
        else if (v < 0.9f)
            ++between;
    }
    // The lower bound keeps the edge check honest: an empty picture would have no in-between
    // pixels either.
    EXPECT_GT(dark, 15) << "the stem is drawn";
    EXPECT_LE(between, 4) << "each edge within about a pixel, at 200 pixels as at 20";
}

TEST_F(GlUI, LabelOutlineSurroundsTheGlyphs)
{
    if (!UIFont::Default().Valid()) GTEST_SKIP() << "no TrueType font installed (fonts-dejavu-core)";
    UILabel& label = Add<UILabel>("Outlined", {0, 0}, {200, 120});
    label.text = "I";
    label.fontSize = 100;
    label.effect = UILabel::Effect::Outline;
    label.effectColor = Color(1, 0, 0);
    label.effectDistance = {4, 4};
    // Glyph, outline and background differ in their channels: white has red and green, the outline
    // red alone, the ground no red. Blended pixels at the borders may match neither count.
    const auto shot = Frame(Color(0, 0, 1));
    int white = 0, red = 0;
    for (int x = 0; x < kUIWidth; ++x)
    {
        const Color c = shot->GetPixel(x, kUIHeight / 2);
        if (c.r > 0.9f && c.g > 0.9f) ++white;
        if (c.r > 0.9f && c.g < 0.1f && c.b < 0.1f) ++red;
    }
    EXPECT_GT(white, 5);
    // Two sides of four units at one pixel per unit make about 8 red pixels; the range of 6 to 12
    // leaves room for soft edges.
    EXPECT_GE(red, 6) << "about four pixels of outline on each side of the stem";
    EXPECT_LE(red, 12);
}

TEST_F(GlUI, ClippingPanelCutsItsChildrenToItsRectangle)
{
    auto& viewport = GameObject::Create("Viewport", root->GetTransform());
    UIPanel& panel = viewport.AddComponent<UIPanel>();
    panel.clipping = true;
    // Centred on the panel, the clip reaches from -50 to 50 both ways. The red sprite spans -35 to
    // 115, so 20 and 48 are inside both while 60 is in the sprite alone. The second sprite begins
    // at y = 110, beyond the clip.
    panel.clipSize = {100, 100};
    UISprite& red = Add("Red", {40, 40}, {150, 150}, &viewport.GetTransform());
    red.SetColor(Color(1, 0, 0));
    UISprite& outside = Add("Outside", {0, 120}, {40, 20}, &viewport.GetTransform());
    outside.SetColor(Color(0, 1, 0));
    const auto shot = Frame(Color(0, 0, 1));
    EXPECT_EQ(shot->GetPixel(X(20), Y(20)), Color(1, 0, 0, 1)) << "inside both";
    EXPECT_EQ(shot->GetPixel(X(48), Y(48)), Color(1, 0, 0, 1)) << "just inside the clip edge";
    EXPECT_EQ(shot->GetPixel(X(60), Y(60)), Color(0, 0, 1, 1)) << "the sprite goes on, the clip does not";
    EXPECT_EQ(shot->GetPixel(X(0), Y(120)), Color(0, 0, 1, 1)) << "a widget wholly outside";
    EXPECT_EQ(UISystem::LastQuadCount(), 1) << "and its quad is not even drawn";
    // The pixel at 60 turning red without clipping shows that the clip, and not the sprite's
    // extent, had kept it blue.
    panel.clipping = false;
    EXPECT_EQ(Frame(Color(0, 0, 1))->GetPixel(X(60), Y(60)), Color(1, 0, 0, 1));
}

TEST_F(GlUI, WorldSpacePanelsAreHiddenBehindNearerGeometry)
{
    CameraData camera;
    camera.view = CameraMath::View({0, 0, -6}, Math::Identity());
    camera.projection = CameraMath::Perspective(60.f, float(kUIWidth) / float(kUIHeight), 0.3f, 50.f);
    camera.position = {0, 0, -6};
    // A canvas at z = 0 and an opaque box in front of its left half.
    auto& canvasGo = GameObject::Create("Canvas");
    // At a hundredth of a world unit per UI unit, the 300x150 sprite becomes 3 by 1.5 units, from
    // x = -1.5 to 1.5.
    canvasGo.GetTransform().SetLocalScale(Vector3(0.01f));
    canvasGo.AddComponent<UIPanel>().worldSpace = true;
    auto& spriteGo = GameObject::Create("Sprite", canvasGo.GetTransform());
    UISprite& sprite = spriteGo.AddComponent<UISprite>();
    sprite.SetSize(300, 150);
    sprite.SetColor(Color(1, 0, 0));
    const auto box = Primitives::Box({1.f, 1.f, 0.2f});
    Material grey("Unlit");
    grey.SetColor(Color(0.5f, 0.5f, 0.5f));
    DrawList scene;
    scene.Add({box.get(), &grey, glm::translate(Matrix4(1.f), Vector3(-1.f, 0, -1.f)), 0});
    // The panel joins the scene's own draw list, so it is rendered with the box by one camera and
    // against the same depth.
    UISystem::AppendWorldPanels(scene);
    const auto shot = Frame(Color(0, 0, 1), &scene, &camera);
    auto at = [&](const Vector3& aWorld)
    {
        const Vector3 v = CameraMath::WorldToViewport(camera.view, camera.projection, aWorld);
        return shot->GetPixel(int(v.x * kUIWidth), int(v.y * kUIHeight));
    };
    EXPECT_EQ(at({1.f, 0, 0}), Color(1, 0, 0, 1)) << "the panel where nothing is in front";
    // The point is on the box's front face, at z = -1 - 0.1. The view ray through it goes on to
    // meet z = 0 at x = -6 / 4.9, about -1.22, which is still on the panel, so the panel would
    // show there without the depth test.
    const Color hidden = at({-1.f, 0, -1.1f});
    EXPECT_NEAR(hidden.r, 0.5f, 0.02f) << "the box in front hides the panel";
}
} // namespace
} // namespace Anvil
