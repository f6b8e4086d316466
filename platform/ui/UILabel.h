#pragma once
// UILabel: a widget showing text in the UI font (UTF-8, "\n" breaks lines),
// aligned inside its rectangle, with an optional shadow or outline. With
// overflow ShrinkContent the text shrinks to fit; ResizeFreely makes the
// widget as large as its text.
#include "platform/ui/UIWidget.h"

#include <string>
#include <vector>

namespace Anvil
{
class UIFont;

class UILabel : public UIWidget
{
  public:
    enum class Alignment
    {
        Left,
        Center,
        Right,
    };
    enum class Effect
    {
        None,
        Shadow,
        Outline,
    };
    enum class Overflow
    {
        ClampContent,
        ShrinkContent,
        ResizeFreely,
    };

    std::string text;
    int fontSize = 40;
    Alignment alignment = Alignment::Center;
    Effect effect = Effect::None;
    Color effectColor = Color::Black();
    Vector2 effectDistance{2, 2};
    Overflow overflow = Overflow::ShrinkContent;
    float spacingY = 0;
    float bold = 0; // the face drawn this many UI units bolder all round (as far as the font's field reaches)

    [[nodiscard]] const std::string& GetText() const { return text; }
    void SetText(std::string aText);
    // Size of the text at its font size, in UI units.
    [[nodiscard]] Vector2 PrintedSize() const;
    void SetFont(UIFont* aFont) { _font = aFont; }
    [[nodiscard]] UIFont& Font() const;

    void Fill(UIGeometry& aOut) override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(TypeBuilder<UILabel>& aType);

  private:
    // The text laid out once at the font's base size (glyph quads relative to their line's start
    // and baseline), until the text or the font changes: a frame only scales and places it.
    struct LaidOutGlyph
    {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
    };
    struct LaidOutLine
    {
        float width; // at base size
        std::size_t first, count;
    };
    void LayOut() const;
    void Print(UIGeometry& aOut, Vector2 aOffset, const Color& aColor, float aSize, float aEdge) const;
    UIFont* _font = nullptr;
    mutable std::string _laidOutText;
    mutable const UIFont* _laidOutFont = nullptr;
    mutable std::vector<LaidOutGlyph> _glyphs;
    mutable std::vector<LaidOutLine> _lines;
};
} // namespace Anvil
