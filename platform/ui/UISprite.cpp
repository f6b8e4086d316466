/*
 * Draws one atlas sprite as quads in the widget's local space. Fill looks the sprite up by name,
 * then picks a path by type: one quad for a simple sprite, AddSliced for nine cells, and for a
 * filled one FillRadial, AddSliced with a reduced visible part, or a single cut quad. Positions
 * and texture coordinates are always cut together, so a partial fill uncovers the image instead of
 * squeezing it.
 */
#include "platform/ui/UISprite.h"

#include "platform/render/Texture2D.h"
#include "platform/ui/UIAtlas.h"

#include <algorithm>
#include <cmath>

namespace Anvil
{
void UISprite::SetFillAmount(float aAmount)
{
    fillAmount = std::clamp(aAmount, 0.f, 1.f);
}

UIAtlas& UISprite::Atlas() const
{
    return _atlas ? *_atlas : UIAtlas::Default();
}

const UISpriteData* UISprite::Sprite() const
{
    // Looked up by name on each call, so a changed spriteName or atlas takes effect at the next
    // Fill without further steps.
    return Atlas().GetSprite(spriteName);
}

void UISprite::MakePixelPerfect()
{
    // An unknown sprite name leaves the widget's size as it was.
    if (const UISpriteData* s = Sprite())
        SetSize(static_cast<float>(s->width), static_cast<float>(s->height));
}

void UISprite::Reflect(TypeBuilder<UISprite>& aType)
{
    // The type member is registered as "spriteType", not under its own name; the atlas is not
    // registered, so it has to be set from code.
    aType.Base<UIWidget>()
        .Field("spriteName", &UISprite::spriteName)
        .Field("spriteType", &UISprite::type)
        .Field("fillDirection", &UISprite::fillDirection)
        .Field("fillAmount", &UISprite::fillAmount)
        .Field("invert", &UISprite::invert);
}

namespace
{
// The nine cells of a sliced sprite over aRect (corners keep their size, shrinking together when
// the rectangle is smaller than them), cut to aVisible: what a horizontal or vertical fill of a
// sliced sprite shows, or all of it.
void AddSliced(UIGeometry& aOut, const UIAtlas& aAtlas, const UISpriteData& aSprite, Rect aRect,
               Rect aVisible, const Color& aColor)
{
    const float bl = static_cast<float>(aSprite.borderLeft), bb = static_cast<float>(aSprite.borderBottom);
    const float br = static_cast<float>(aSprite.borderRight), bt = static_cast<float>(aSprite.borderTop);
    // Borders of 20 + 20 in a width of 30 give 0.75, so each corner is 15 wide and nothing is left
    // for the middle column. The inner max keeps a sprite without borders from dividing by zero.
    const float sx = std::min(1.f, aRect.width / std::max(1.f, bl + br));
    const float sy = std::min(1.f, aRect.height / std::max(1.f, bb + bt));
    const float xs[4] = {aRect.x, aRect.x + bl * sx, aRect.xMax() - br * sx, aRect.xMax()};
    const float ys[4] = {aRect.y, aRect.y + bb * sy, aRect.yMax() - bt * sy, aRect.yMax()};
    const float x0 = static_cast<float>(aSprite.x), x1 = static_cast<float>(aSprite.x + aSprite.width);
    const float y0 = static_cast<float>(aSprite.y), y1 = static_cast<float>(aSprite.y + aSprite.height);
    // The texel borders are not scaled by sx, so a shrunken corner still shows its whole piece of
    // the image.
    const float us[4] = {x0, x0 + bl, x1 - br, x1};
    const float vs[4] = {y0, y0 + bb, y1 - bt, y1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
        {
            // Cells without area are dropped here, which also keeps the divisions in u and v below
            // away from zero.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const float left = std::max(xs[i], aVisible.x), right = std::min(xs[i + 1], aVisible.xMax());
            const float bottom = std::max(ys[j], aVisible.y), top = std::min(ys[j + 1], aVisible.yMax());
            if (right <= left || top <= bottom) continue;
            // Texels in proportion to the part of the cell that shows.
            auto u = [&](float aX)
            { return us[i] + (us[i + 1] - us[i]) * (aX - xs[i]) / (xs[i + 1] - xs[i]); };
            auto v = [&](float aY)
            { return vs[j] + (vs[j + 1] - vs[j]) * (aY - ys[j]) / (ys[j + 1] - ys[j]); };
            // For a cell from 0 to 20 holding texels 100 to 120, a visible part ending at 5 ends
            // at texel 105.
            aOut.AddQuad({left, bottom}, {right, top}, aAtlas.Uv(u(left), v(bottom)),
                         aAtlas.Uv(u(right), v(top)), aColor);
        }
}

bool HasBorders(const UISpriteData& aSprite)
{
    return aSprite.borderLeft > 0 || aSprite.borderRight > 0 || aSprite.borderBottom > 0 ||
           aSprite.borderTop > 0;
}

// Radial fill: the visible part of a quad for a sweep of aAmount turns,
// clockwise from the top, as a fan of triangles drawn as degenerate quads.
void FillRadial(UIGeometry& aOut, Rect aRect, Vector2 aUvMin, Vector2 aUvMax, float aAmount, bool aInvert,
                const Color& aColor)
{
    const int segments = 32;
    // The sweep is always split into the same number of segments, so a quarter turn has steps of
    // about 2.8 degrees and a full turn steps of 11.25.
    const float total = aAmount * 2.f * 3.14159265f;
    const Vector2 c = aRect.center();
    const float hw = aRect.width * 0.5f, hh = aRect.height * 0.5f;
    auto point = [&](float aAngle)
    {
        // Direction from the top, clockwise (or counter-clockwise when inverted).
        const float s = std::sin(aAngle) * (aInvert ? -1.f : 1.f), co = std::cos(aAngle);
        // Project the direction onto the rectangle's border.
        const float k = 1.f / std::max(std::fabs(s), std::fabs(co));
        // The longer component becomes 1 and is then scaled by the half size. At 45 degrees both
        // become 1, which lands on the corner even when the rectangle is not square.
        return Vector2(c.x + s * k * hw, c.y + co * k * hh);
    };
    auto uvOf = [&](Vector2 aP)
    {
        const float u = aRect.width > 0 ? (aP.x - aRect.x) / aRect.width : 0;
        const float v = aRect.height > 0 ? (aP.y - aRect.y) / aRect.height : 0;
        return Vector2(aUvMin.x + (aUvMax.x - aUvMin.x) * u, aUvMin.y + (aUvMax.y - aUvMin.y) * v);
    };
    for (int i = 0; i < segments; ++i)
    {
        const float a0 = total * i / segments, a1 = total * (i + 1) / segments;
        if (a1 <= a0) break;
        const Vector2 p0 = point(a0), p1 = point(a1);
        const Vector2 uc = uvOf(c), u0 = uvOf(p0), u1 = uvOf(p1);
        // Batching reads vertices in fours and splits them into triangles 0-1-2 and 0-2-3.
        // Repeating the centre as the fourth vertex makes the second triangle empty, and leaving
        // it out would shift every later quad.
        aOut.vertices.push_back({{c.x, c.y, 0}, uc, aColor});
        aOut.vertices.push_back({{p0.x, p0.y, 0}, u0, aColor});
        aOut.vertices.push_back({{p1.x, p1.y, 0}, u1, aColor});
        aOut.vertices.push_back({{c.x, c.y, 0}, uc, aColor});
    }
}
} // namespace

void UISprite::Fill(UIGeometry& aOut)
{
    const UISpriteData* s = Sprite();
    // An unknown sprite name draws nothing: the geometry stays empty and the batcher passes over
    // it.
    if (!s) return;
    UIAtlas& atlas = Atlas();
    aOut.texture = atlas.Texture();
    const Color color = FinalColor();
    if (color.a <= 0.001f) return;
    Rect r = LocalRect();
    const Vector2 uvMin = atlas.Uv(static_cast<float>(s->x), static_cast<float>(s->y));
    const Vector2 uvMax = atlas.Uv(static_cast<float>(s->x + s->width), static_cast<float>(s->y + s->height));

    switch (type)
    {
    case Type::Simple:
        aOut.AddQuad({r.x, r.y}, {r.xMax(), r.yMax()}, uvMin, uvMax, color);
        break;
    case Type::Sliced:
        AddSliced(aOut, atlas, *s, r, r, color);
        break;
    case Type::Filled:
    {
        // Clamped again because fillAmount is a public, registered field that can be written
        // without SetFillAmount.
        const float amount = std::clamp(fillAmount, 0.f, 1.f);
        if (amount <= 0) return;
        // Tested before the borders, so a radial fill stretches the whole sprite over the
        // rectangle even when it has borders.
        if (fillDirection == FillDirection::Radial360)
        {
            FillRadial(aOut, r, uvMin, uvMax, amount, invert, color);
            break;
        }
        if (HasBorders(*s))
        {
            // A sliced sprite (a rounded bar) keeps its corners and shows the filled part of itself.
            Rect visible = r;
            // Only the visible part shrinks, while the cells are still laid out over the whole of
            // r. On a bar 100 wide with borders of 20, an amount of 0.1 shows the left half of the
            // left corner, and the right corner starts to show above 0.8.
            if (fillDirection == FillDirection::Horizontal)
            {
                visible.width = r.width * amount;
                if (invert) visible.x = r.xMax() - visible.width;
            }
            else
            {
                visible.height = r.height * amount;
                if (invert) visible.y = r.yMax() - visible.height;
            }
            AddSliced(aOut, atlas, *s, r, visible, color);
            break;
        }
        Vector2 pMin{r.x, r.y}, pMax{r.xMax(), r.yMax()};
        Vector2 tMin = uvMin, tMax = uvMax;
        if (fillDirection == FillDirection::Horizontal)
        {
            if (!invert)
            {
                // With r.x at 0, a width of 200 and an amount of 0.25, the quad ends at 50 and
                // takes the first quarter of the texture range.
                pMax.x = r.x + r.width * amount;
                tMax.x = uvMin.x + (uvMax.x - uvMin.x) * amount;
            }
            else
            {
                // Inverted, the right edge stays put and the left one moves: the same numbers give
                // a quad from 150 to 200 with the last quarter of the texture.
                pMin.x = r.xMax() - r.width * amount;
                tMin.x = uvMax.x - (uvMax.x - uvMin.x) * amount;
            }
        }
        else
        {
            if (!invert)
            {
                pMax.y = r.y + r.height * amount;
                tMax.y = uvMin.y + (uvMax.y - uvMin.y) * amount;
            }
            else
            {
                // Inverted vertical fills hang from the top edge and grow downwards; the others
                // rise from the bottom.
                pMin.y = r.yMax() - r.height * amount;
                tMin.y = uvMax.y - (uvMax.y - uvMin.y) * amount;
            }
        }
        aOut.AddQuad(pMin, pMax, tMin, tMax, color);
        break;
    }
    }
}
} // namespace Anvil
