#include "platform/ui/UILabel.h"

#include "platform/render/Texture2D.h"
#include "platform/ui/UIFont.h"

#include <algorithm>

namespace Anvil
{
namespace
{
std::vector<std::u32string> SplitLines(const std::u32string& aText)
{
    std::vector<std::u32string> lines(1);
    for (char32_t c : aText)
        if (c == U'\n')
            lines.emplace_back();
        else if (c != U'\r')
            lines.back().push_back(c);
    return lines;
}
} // namespace

void UILabel::SetText(std::string aText)
{
    text = std::move(aText);
}

UIFont& UILabel::Font() const
{
    return _font ? *_font : UIFont::Default();
}

Vector2 UILabel::PrintedSize() const
{
    const UIFont& font = Font();
    if (!font.Valid()) return {0, 0};
    const auto lines = SplitLines(DecodeUtf8(text));
    float w = 0;
    for (auto& l : lines)
        w = std::max(w, font.MeasureLine(l, static_cast<float>(fontSize)));
    const float lineHeight = static_cast<float>(fontSize) + spacingY;
    return {w, lineHeight * static_cast<float>(lines.size())};
}

void UILabel::Print(UIGeometry& aOut, Vector2 aOffset, const Color& aColor, float aSize) const
{
    const UIFont& font = Font();
    const float k = aSize / font.BaseSize();
    const auto lines = SplitLines(DecodeUtf8(text));
    const Rect r = LocalRect();
    const float lineHeight = aSize + spacingY * (aSize / std::max(1, fontSize));
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Vertically centred block; the baseline sits at the ascent below each line's top.
    float top = r.center().y + blockHeight * 0.5f;
    const float ascent = font.Ascent() * k;
    const float descent = font.Descent() * k;
    const float inner = (lineHeight - (ascent - descent)) * 0.5f;
    for (const auto& line : lines)
    {
        const float width = font.MeasureLine(line, aSize);
        float x = alignment == Alignment::Left    ? r.x
                  : alignment == Alignment::Right ? r.xMax() - width
                                                  : r.center().x - width * 0.5f;
        const float baseline = top - inner - ascent;
        for (std::size_t i = 0; i < line.size(); ++i)
        {
            const UIGlyph* g = font.Glyph(line[i]);
            if (!g) continue;
            if (g->x1 > g->x0)
                aOut.AddQuad({x + g->x0 * k + aOffset.x, baseline + g->y0 * k + aOffset.y},
                             {x + g->x1 * k + aOffset.x, baseline + g->y1 * k + aOffset.y}, {g->u0, g->v0},
                             {g->u1, g->v1}, aColor);
            x += g->advance * k;
            if (i + 1 < line.size()) x += font.Kerning(line[i], line[i + 1]) * k;
        }
        top -= lineHeight;
    }
}

void UILabel::Fill(UIGeometry& aOut)
{
    UIFont& font = Font();
    if (!font.Valid() || text.empty()) return;
    aOut.texture = font.Texture();
    const Color color = FinalColor();
    if (color.a <= 0.001f) return;
    float size = static_cast<float>(fontSize);
    const Vector2 printed = PrintedSize();
    if (overflow == Overflow::ResizeFreely)
    {
        if (printed.x != Width() || printed.y != Height()) SetSize(printed.x, printed.y);
    }
    else if (overflow == Overflow::ShrinkContent && printed.x > 0 && printed.y > 0)
    {
        const float fit = std::min({1.f, Width() / printed.x, Height() / printed.y});
        size *= fit;
    }
    Color fx = effectColor;
    fx.a *= color.a;
    if (effect == Effect::Shadow)
        Print(aOut, {effectDistance.x, -effectDistance.y}, fx, size);
    else if (effect == Effect::Outline)
    {
        const Vector2 d = effectDistance;
        const Vector2 offsets[] = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y},
                                   {d.x, 0},   {-d.x, 0},   {0, d.y},    {0, -d.y}};
        for (const Vector2& o : offsets)
            Print(aOut, o, fx, size);
    }
    Print(aOut, {0, 0}, color, size);
}

void UILabel::Reflect(TypeBuilder<UILabel>& aType)
{
    aType.Base<UIWidget>()
        .Field("text", &UILabel::text)
        .Field("fontSize", &UILabel::fontSize)
        .Field("alignment", &UILabel::alignment)
        .Field("effect", &UILabel::effect)
        .Field("effectColor", &UILabel::effectColor)
        .Field("effectDistance", &UILabel::effectDistance)
        .Field("overflow", &UILabel::overflow)
        .Field("spacingY", &UILabel::spacingY);
}
} // namespace Anvil
