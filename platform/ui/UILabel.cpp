/*
 * Turns a string into glyph quads for the UI batcher. Fill is the entry point: it measures the
 * text through PrintedSize, settles the final size from the overflow mode, then has Print draw the
 * effect, if there is one, and the face over it. PrintedSize calls LayOut, which keeps the glyph
 * positions at the font's base size in mutable members. Print only scales and places what it finds
 * there, so a layout of the current text and font has to come before it.
 */
#include "platform/ui/UILabel.h"

#include "platform/render/Texture2D.h"
#include "platform/ui/UIFont.h"

#include <algorithm>
#include <cmath>

namespace Anvil
{
void UILabel::SetText(std::string aText)
{
    text = std::move(aText);
}

UIFont& UILabel::Font() const
{
    return _font ? *_font : UIFont::Default();
}

void UILabel::LayOut() const
{
    const UIFont& font = Font();
    // Font size, spacing and alignment are left out of this check because the stored layout is in
    // base-size units; they are applied later, when measuring or printing.
    if (_laidOutFont == &font && _laidOutText == text) return;
    _laidOutFont = &font;
    _laidOutText = text;
    _glyphs.clear();
    _lines.clear();
    const std::u32string codes = DecodeUtf8(text);
    LaidOutLine line{0.f, 0, 0};
    float x = 0.f;
    // Runs one step past the last character so the final line is closed like the others: "a\nb"
    // gives two lines, and an empty text gives one line of zero width.
    for (std::size_t i = 0; i <= codes.size(); ++i)
    {
        if (i == codes.size() || codes[i] == U'\n')
        {
            line.width = x;
            line.count = _glyphs.size() - line.first;
            _lines.push_back(line);
            line = {0.f, _glyphs.size(), 0};
            x = 0.f;
            continue;
        }
        if (codes[i] == U'\r') continue;
        const UIGlyph* g = font.Glyph(codes[i]);
        if (!g) continue;
        // A glyph without width gets no quad but still moves x on by its advance.
        if (g->x1 > g->x0)
            _glyphs.push_back({x + g->x0, g->y0, x + g->x1, g->y1, g->u0, g->v0, g->u1, g->v1});
        x += g->advance;
        if (i + 1 < codes.size() && codes[i + 1] != U'\n') x += font.Kerning(codes[i], codes[i + 1]);
    }
}

Vector2 UILabel::PrintedSize() const
{
    const UIFont& font = Font();
    if (!font.Valid()) return {0, 0};
    LayOut();
    float w = 0;
    for (const LaidOutLine& l : _lines)
        w = std::max(w, l.width);
    const float size = static_cast<float>(fontSize);
    const float lineHeight = size + spacingY;
    return {w * size / font.BaseSize(), lineHeight * static_cast<float>(_lines.size())};
}

void UILabel::Print(UIGeometry& aOut, Vector2 aOffset, const Color& aColor, float aSize, float aEdge) const
{
    const UIFont& font = Font();
    const float k = aSize / font.BaseSize();
    const Rect r = LocalRect();
    // The spacing scales with the text: font size 40 and spacing 4 printed at size 20 give 20 + 2
    // = 22, so the block keeps the proportions PrintedSize measured.
    const float lineHeight = aSize + spacingY * (aSize / static_cast<float>(std::max(1, fontSize)));
    const float blockHeight = lineHeight * static_cast<float>(_lines.size());
    // Vertically centred block; the baseline sits at the ascent below each line's top.
    float top = r.center().y + blockHeight * 0.5f;
    const float ascent = font.Ascent() * k;
    const float descent = font.Descent() * k;
    // Descent counts as negative below the baseline. A line height of 44 with ascent 30 and
    // descent -10 leaves 4 over, so 2 go above the glyphs.
    const float inner = (lineHeight - (ascent - descent)) * 0.5f;
    for (const LaidOutLine& line : _lines)
    {
        const float width = line.width * k;
        const float x = alignment == Alignment::Left    ? r.x
                        : alignment == Alignment::Right ? r.xMax() - width
                                                        : r.center().x - width * 0.5f;
        const float baseline = top - inner - ascent;
        for (std::size_t i = line.first; i < line.first + line.count; ++i)
        {
            const LaidOutGlyph& g = _glyphs[i];
            aOut.AddQuad({x + g.x0 * k + aOffset.x, baseline + g.y0 * k + aOffset.y},
                         {x + g.x1 * k + aOffset.x, baseline + g.y1 * k + aOffset.y}, {g.u0, g.v0},
                         {g.u1, g.v1}, aColor, aEdge);
        }
        top -= lineHeight;
    }
}

void UILabel::Fill(UIGeometry& aOut)
{
    UIFont& font = Font();
    if (!font.Valid() || text.empty()) return;
    aOut.texture = font.Texture();
    aOut.mode = UITextureMode::DistanceField;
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
        // The 1 keeps small text from growing. Text of 200 x 50 in a 100 x 40 widget gives min(1,
        // 0.5, 0.8) = 0.5, so size 40 prints at 20.
        const float fit = std::min({1.f, Width() / printed.x, Height() / printed.y});
        size *= fit;
    }
    Color fx = effectColor;
    fx.a *= color.a;
    // Effects are the same glyphs drawn first: a shadow offset, an outline with its edge moved
    // out by the effect distance (the distance field makes it one copy, not eight).
    // A bold face is the glyph with its edge moved out too; the outline then grows around the bold face.
    const float face = std::max(0.f, bold);
    // Y points up here, so a positive effect distance drops the shadow below the text.
    if (effect == Effect::Shadow)
        Print(aOut, {effectDistance.x, -effectDistance.y}, fx, size, font.EdgeFor(face, size));
    else if (effect == Effect::Outline)
        Print(aOut, {0, 0}, fx, size,
              font.EdgeFor(face + std::max(std::fabs(effectDistance.x), std::fabs(effectDistance.y)), size));
    Print(aOut, {0, 0}, color, size, font.EdgeFor(face, size));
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
        .Field("spacingY", &UILabel::spacingY)
        .Field("bold", &UILabel::bold);
}
} // namespace Anvil
