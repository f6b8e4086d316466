#pragma once
// UIFont: a TrueType font baked into a signed-distance glyph texture with stb_truetype.
//
// Each glyph (Latin-1 plus a few symbols the game uses: ★ ► € …) is stored
// once, at a base size, as the distance to its outline: the UI shader draws
// the edge where the distance crosses EdgeValue, anti-aliased over one screen
// pixel at whatever size the glyph is drawn, so labels stay sharp from a few
// pixels up to a few hundred, and outlines are the same glyph drawn with the
// edge moved out (up to Spread() base pixels). Kerning pairs of the baked
// glyphs are looked up once, when the font is made. The default font is
// DejaVu Sans, looked for in the assets (Fonts/), then in Debian's
// fonts-dejavu-core location; without any font file labels draw nothing and
// one error says why. Glyphs bake on every core at once; with a cache folder
// (the data directory) the bake is kept in a file and read back on the next
// start when the font file and the baked set are the same (UIFontCache.h).
#include "platform/base/Math.h"
#include "platform/base/Utf8.h" // DecodeUtf8 for label text

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Anvil
{
class Texture2D;
struct UIFontBaked;

struct UIGlyph
{
    float x0, y0, x1, y1; // quad relative to the pen position at base size, y up (padding included)
    float u0, v0, u1, v1; // texture coordinates
    float advance;
};

class UIFont
{
  public:
    // The distance-field value on a glyph's outline.
    static constexpr float EdgeValue = 128.f / 255.f;

    // Bakes the font file at aBaseSize pixels, or reads the bake kept in aCacheFolder (and keeps it there);
    // Valid() is false when the font file cannot be read.
    explicit UIFont(const std::string& aPath, float aBaseSize = 64.f, const std::string& aCacheFolder = {});
    ~UIFont();

    [[nodiscard]] bool Valid() const { return _valid; }
    [[nodiscard]] float BaseSize() const { return _baseSize; }
    [[nodiscard]] float Ascent() const { return _ascent; }   // at base size
    [[nodiscard]] float Descent() const { return _descent; } // at base size, negative
    [[nodiscard]] float LineGap() const { return _lineGap; }
    // How far, in base-size pixels, the distance field reaches outside a glyph.
    [[nodiscard]] float Spread() const { return _spread; }
    [[nodiscard]] const UIGlyph* Glyph(char32_t aCode) const;
    // At base size.
    [[nodiscard]] float Kerning(char32_t aA, char32_t aB) const;
    [[nodiscard]] const std::shared_ptr<Texture2D>& Texture() const { return _texture; }
    // Width of one line of text at aSize.
    [[nodiscard]] float MeasureLine(const std::u32string& aText, float aSize) const;
    // The distance-field edge that draws a glyph of aSize UI units aWidth units bolder all round
    // (0: the glyph itself, EdgeValue); limited to what the field holds.
    [[nodiscard]] float EdgeFor(float aWidth, float aSize) const;

    // Baked once for the process, on first use, keeping its bake in the cache folder set then.
    static UIFont& Default();
    static std::string FindDefaultFontFile();
    // The folder Default() keeps its bake in (the game's data directory); set before the first label.
    static void SetCacheFolder(const std::string& aFolder);
    // Whether this font was read from its cache file rather than baked.
    [[nodiscard]] bool FromCache() const { return _fromCache; }

  private:
    void Adopt(UIFontBaked& aBaked);

    bool _valid = false;
    bool _fromCache = false;
    float _baseSize;
    float _spread = 8.f;
    float _ascent = 0, _descent = 0, _lineGap = 0;
    std::unordered_map<char32_t, UIGlyph> _glyphs;
    std::unordered_map<std::uint64_t, float> _kerning; // (first << 32 | second) -> advance change
    std::shared_ptr<Texture2D> _texture;
};
} // namespace Anvil
