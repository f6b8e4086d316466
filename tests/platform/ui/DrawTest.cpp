/*
 * Checks what widgets draw by looking at the geometry and not at pixels on a screen. Most tests
 * add a widget through the fixture, let it fill a UIGeometry and then count the vertices or
 * measure their extent and edge values. The atlas test reads texels directly, and the last test
 * goes through UISystem to see how several widgets are gathered into batches. Geometry is appended
 * to, so a test that fills the same object again clears it first.
 */
#include "platform/render/Texture2D.h"
#include "tests/platform/ui/UIFixture.h"

#include <gtest/gtest.h>

using namespace Anvil;

class Draw : public Test::UIFixture
{
};

TEST_F(Draw, SpriteTypesProduceTheRightQuads)
{
    struct Case
    {
        const char* sprite;
        UISprite::Type type;
        float fill;
        // A quad has four vertices. A sliced sprite is a grid of 3 by 3 = 9 quads. Filled to 0.25
        // it keeps the left column and a cut middle one, 2 * 3 = 6 quads over 200 * 0.25 = 50
        // units.
        std::size_t quads;
        float width; // of the drawn area
    } const cases[] = {
        {"rounded", UISprite::Type::Simple, 1.f, 1, 200},
        {"rounded", UISprite::Type::Sliced, 1.f, 9, 200},
        {"white", UISprite::Type::Filled, 0.25f, 1, 50},
        // A bar: the left corners whole, the middle cut where the fill ends.
        {"rounded", UISprite::Type::Filled, 0.25f, 6, 50},
        {"rounded", UISprite::Type::Filled, 0.f, 0, 0},
    };
    for (const Case& c : cases)
    {
        UISprite& s = AddWidget("S", {0, 0}, {200, 100});
        s.spriteName = c.sprite;
        s.type = c.type;
        s.fillAmount = c.fill;
        UIGeometry g;
        s.Fill(g);
        ASSERT_EQ(g.vertices.size(), c.quads * 4);
        // Without vertices the extents below would keep their starting values, and the width would
        // come out as a huge negative number.
        if (c.quads == 0) continue;
        float minX = 1e9f, maxX = -1e9f;
        for (auto& v : g.vertices)
        {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
        }
        EXPECT_NEAR(maxX - minX, c.width, 1e-3f);
        Object::Destroy(&s.GetGameObject());
    }
}

TEST_F(Draw, AtlasHasTheGameSpritesWithContent)
{
    UIAtlas& atlas = UIAtlas::Default();
    for (const char* name : {"white", "rounded", "circle", "ring", "star", "coin", "arrow", "check",
                             "icon_saw", "icon_drill", "icon_brush", "icon_welder"})
    {
        const UISpriteData* s = atlas.GetSprite(name);
        ASSERT_NE(s, nullptr) << name;
        int opaque = 0;
        for (int y = 0; y < s->height; ++y)
            for (int x = 0; x < s->width; ++x)
                opaque += atlas.Texture()->GetPixel(s->x + x, s->y + y).a > 0.5f;
        // More than a tenth of the sprite's rectangle must be opaque, which catches a sprite that
        // was given a place in the atlas but hardly drawn.
        EXPECT_GT(opaque, s->width * s->height / 10) << name;
        // The + 1 lets a completely opaque sprite pass.
        EXPECT_LT(opaque, s->width * s->height + 1) << name;
    }
}

TEST_F(Draw, LabelPrintsGlyphsAndShrinksToFit)
{
    if (!UIFont::Default().Valid()) GTEST_SKIP() << "no TrueType font installed (fonts-dejavu-core)";
    UILabel& label = AddWidget<UILabel>("L", {0, 0}, {2000, 100});
    label.text = "Level 12";
    label.fontSize = 60;
    UIGeometry g;
    label.Fill(g);
    EXPECT_EQ(g.vertices.size(), 7u * 4); // the space has no quad
    const Vector2 size = label.PrintedSize();
    EXPECT_GT(size.x, 150.f);
    // Half the printed width forces the text down to about half its size, from 60 to 30. That is
    // the 30 used for the padding below.
    label.SetSize(size.x / 2, 100);
    g.Clear();
    label.Fill(g);
    float maxX = -1e9f, minX = 1e9f;
    for (auto& v : g.vertices)
    {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    // Glyph quads reach past the outlines by the distance field's padding, at the shrunk size.
    const float padding = UIFont::Default().Spread() * 30.f / UIFont::Default().BaseSize();
    // The padding sticks out on both sides, so it is taken off twice. The extra unit allows for
    // rounding.
    EXPECT_LE(maxX - minX - 2.f * padding, size.x / 2 + 1.f);
    label.effect = UILabel::Effect::Outline;
    g.Clear();
    label.Fill(g);
    EXPECT_EQ(g.vertices.size(), 7u * 4 * 2) << "an outline is one more copy of the glyphs";
}

TEST_F(Draw, ABoldLabelDrawsItsFaceAndItsOutlineFurtherOut)
{
    if (!UIFont::Default().Valid()) GTEST_SKIP() << "no font file here";
    UILabel& label = AddWidget<UILabel>("L", {0, 0}, {600, 100});
    label.text = "Go";
    label.fontSize = 64;
    label.effect = UILabel::Effect::Outline;
    label.effectDistance = {4, 4};
    UIGeometry plain;
    label.Fill(plain);
    label.bold = 2.f;
    UIGeometry bold;
    label.Fill(bold);
    // Bold changes the edge value and adds no quads, so the same index means the same vertex in
    // both geometries.
    ASSERT_EQ(bold.vertices.size(), plain.vertices.size());
    // Outline copies come first, the face last; a lower edge is bolder.
    const std::size_t face = bold.vertices.size() - 1;
    EXPECT_FLOAT_EQ(plain.vertices[face].edge, UIFont::EdgeValue);
    EXPECT_LT(bold.vertices[face].edge, plain.vertices[face].edge);
    EXPECT_LT(bold.vertices[0].edge, plain.vertices[0].edge);
    // The outline's reach adds up: effect distance 4 plus bold 2 gives 6, at font size 64.
    EXPECT_FLOAT_EQ(bold.vertices[0].edge, UIFont::Default().EdgeFor(6.f, 64.f));
}

TEST_F(Draw, ViewsBatchByTextureAndSkipInvisibleWidgets)
{
    AddWidget("A", {0, 0}, {10, 10}).SetDepth(1);
    AddWidget("B", {20, 0}, {10, 10}).SetDepth(2);
    UISprite& hidden = AddWidget("Hidden", {40, 0}, {10, 10});
    // A fully transparent widget must not cost a quad, so it is missing from the counts below.
    hidden.SetAlpha(0);
    UILabel& label = AddWidget<UILabel>("L", {0, 100}, {300, 60});
    label.text = "Hi";
    // Drawn above both sprites, the label does not come between them and split their batch.
    label.SetDepth(3);
    std::vector<UIView> views;
    UISystem::BuildViews(views);
    ASSERT_EQ(views.size(), 1u);
    // Two sprites share the atlas (one batch); the label has the font texture.
    const std::size_t expected = UIFont::Default().Valid() ? 2u : 1u;
    EXPECT_EQ(views[0].items.Size(), expected);
    // Two sprites and the two glyphs of "Hi" make 4 quads. Without a font only the sprites are
    // left.
    EXPECT_EQ(UISystem::LastQuadCount(), UIFont::Default().Valid() ? 4 : 2);
}
