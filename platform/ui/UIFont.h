#pragma once
// UIFont: a TrueType font baked into a glyph texture with stb_truetype.
//
// Glyphs are rasterised once at a base size (Latin-1 plus a few symbols the
// game uses: ★ ► € …) and scaled to each label's size. The default font is
// DejaVu Sans, looked for in the assets (Fonts/), then in Debian's
// fonts-dejavu-core location; without any font file labels draw nothing and
// one error says why.
#include "platform/base/Math.h"
#include "platform/base/Utf8.h" // DecodeUtf8 for label text

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Anvil
{
class Texture2D;

struct UIGlyph
{
    float x0, y0, x1, y1; // quad relative to the pen position at base size, y up
    float u0, v0, u1, v1; // texture coordinates
    float advance;
};

class UIFont
{
  public:
    // Bakes the font file at aBaseSize pixels; Valid() is false when it cannot be read.
    UIFont(const std::string& aPath, float aBaseSize = 48.f);
    ~UIFont();

    [[nodiscard]] bool Valid() const { return _valid; }
    [[nodiscard]] float BaseSize() const { return _baseSize; }
    [[nodiscard]] float Ascent() const { return _ascent; }   // at base size
    [[nodiscard]] float Descent() const { return _descent; } // at base size, negative
    [[nodiscard]] float LineGap() const { return _lineGap; }
    [[nodiscard]] const UIGlyph* Glyph(char32_t aCode) const;
    [[nodiscard]] float Kerning(char32_t aA, char32_t aB) const;
    [[nodiscard]] const std::shared_ptr<Texture2D>& Texture() const { return _texture; }
    // Width of one line of text at aSize.
    [[nodiscard]] float MeasureLine(const std::u32string& aText, float aSize) const;

    static UIFont& Default();
    static std::string FindDefaultFontFile();

  private:
    bool _valid = false;
    float _baseSize;
    float _ascent = 0, _descent = 0, _lineGap = 0;
    float _scale = 1;
    std::vector<unsigned char> _file;
    std::shared_ptr<void> _info; // stbtt_fontinfo
    std::unordered_map<char32_t, UIGlyph> _glyphs;
    std::shared_ptr<Texture2D> _texture;
};
} // namespace Anvil
