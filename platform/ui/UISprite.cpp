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
    return Atlas().GetSprite(spriteName);
}

void UISprite::MakePixelPerfect()
{
    if (const UISpriteData* s = Sprite())
        SetSize(static_cast<float>(s->width), static_cast<float>(s->height));
}

void UISprite::Reflect(TypeBuilder<UISprite>& aType)
{
    aType.Base<UIWidget>()
        .Field("spriteName", &UISprite::spriteName)
        .Field("spriteType", &UISprite::type)
        .Field("fillDirection", &UISprite::fillDirection)
        .Field("fillAmount", &UISprite::fillAmount)
        .Field("invert", &UISprite::invert);
}

namespace
{
// Radial fill: the visible part of a quad for a sweep of aAmount turns,
// clockwise from the top, as a fan of triangles drawn as degenerate quads.
void FillRadial(UIGeometry& aOut, Rect aRect, Vector2 aUvMin, Vector2 aUvMax, float aAmount, bool aInvert,
                const Color& aColor)
{
    const int segments = 32;
    const float total = aAmount * 2.f * 3.14159265f;
    const Vector2 c = aRect.center();
    const float hw = aRect.width * 0.5f, hh = aRect.height * 0.5f;
    auto point = [&](float aAngle)
    {
        // Direction from the top, clockwise (or counter-clockwise when inverted).
        const float s = std::sin(aAngle) * (aInvert ? -1.f : 1.f), co = std::cos(aAngle);
        // Project the direction onto the rectangle's border.
        const float k = 1.f / std::max(std::fabs(s), std::fabs(co));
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
    {
        const float bl = static_cast<float>(s->borderLeft), bb = static_cast<float>(s->borderBottom);
        const float br = static_cast<float>(s->borderRight), bt = static_cast<float>(s->borderTop);
        // Borders shrink together when the widget is smaller than them.
        const float sx = std::min(1.f, r.width / std::max(1.f, bl + br));
        const float sy = std::min(1.f, r.height / std::max(1.f, bb + bt));
        const float xs[4] = {r.x, r.x + bl * sx, r.xMax() - br * sx, r.xMax()};
        const float ys[4] = {r.y, r.y + bb * sy, r.yMax() - bt * sy, r.yMax()};
        const float us[4] = {static_cast<float>(s->x), static_cast<float>(s->x) + bl,
                             static_cast<float>(s->x + s->width) - br, static_cast<float>(s->x + s->width)};
        const float vs[4] = {static_cast<float>(s->y), static_cast<float>(s->y) + bb,
                             static_cast<float>(s->y + s->height) - bt, static_cast<float>(s->y + s->height)};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
            {
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                aOut.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, atlas.Uv(us[i], vs[j]),
                             atlas.Uv(us[i + 1], vs[j + 1]), color);
            }
        break;
    }
    case Type::Filled:
    {
        const float amount = std::clamp(fillAmount, 0.f, 1.f);
        if (amount <= 0) return;
        if (fillDirection == FillDirection::Radial360)
        {
            FillRadial(aOut, r, uvMin, uvMax, amount, invert, color);
            break;
        }
        Vector2 pMin{r.x, r.y}, pMax{r.xMax(), r.yMax()};
        Vector2 tMin = uvMin, tMax = uvMax;
        if (fillDirection == FillDirection::Horizontal)
        {
            if (!invert)
            {
                pMax.x = r.x + r.width * amount;
                tMax.x = uvMin.x + (uvMax.x - uvMin.x) * amount;
            }
            else
            {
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
