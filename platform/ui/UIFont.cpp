#include "platform/ui/UIFont.h"

#include "platform/base/Log.h"
#include "platform/render/Texture2D.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Anvil
{
namespace
{
struct UIFontInfo
{
    stbtt_fontinfo info;
    std::vector<unsigned char> file;
};

// The code points baked: Latin-1 and the symbols the screens use.
std::vector<int> UIFontCodes()
{
    std::vector<int> codes;
    for (int c = 32; c < 127; ++c)
        codes.push_back(c);
    for (int c = 160; c < 256; ++c)
        codes.push_back(c);
    for (int c : {0x2605, 0x25BA, 0x20AC, 0x2026, 0x2013, 0x2014, 0x2022, 0x2713, 0x00D7, 0xFFFD})
        codes.push_back(c);
    return codes;
}

struct UIFontBitmap
{
    int code = 0;
    int width = 0, height = 0, xoff = 0, yoff = 0;
    float advance = 0.f;
    unsigned char* pixels = nullptr; // stb's, freed with stbtt_FreeSDF
};
} // namespace

UIFont::UIFont(const std::string& aPath, float aBaseSize) : _baseSize(aBaseSize)
{
    std::ifstream in(aPath, std::ios::binary);
    if (!in)
    {
        Log::Error("UIFont ► cannot read the font file " + aPath);
        return;
    }
    UIFontInfo font;
    font.file.assign(std::istreambuf_iterator<char>(in), {});
    if (font.file.empty() ||
        !stbtt_InitFont(&font.info, font.file.data(), stbtt_GetFontOffsetForIndex(font.file.data(), 0)))
    {
        Log::Error("UIFont ► not a TrueType font: " + aPath);
        return;
    }
    const float scale = stbtt_ScaleForPixelHeight(&font.info, aBaseSize);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &gap);
    _ascent = static_cast<float>(ascent) * scale;
    _descent = static_cast<float>(descent) * scale;
    _lineGap = static_cast<float>(gap) * scale;
    // A field that reaches an eighth of the base size out: outlines up to that, crisp edges at
    // three times the base size.
    _spread = std::max(4.f, std::round(aBaseSize / 8.f));
    const int padding = static_cast<int>(_spread);
    const float distanceScale = 128.f / _spread;

    const std::vector<int> codes = UIFontCodes();
    std::vector<UIFontBitmap> bitmaps;
    std::vector<stbrp_rect> rects;
    for (int code : codes)
    {
        UIFontBitmap b;
        b.code = code;
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&font.info, code, &advance, &bearing);
        b.advance = static_cast<float>(advance) * scale;
        b.pixels = stbtt_GetCodepointSDF(&font.info, scale, code, padding, 128, distanceScale, &b.width,
                                         &b.height, &b.xoff, &b.yoff);
        if (!b.pixels) b.width = b.height = 0; // a blank glyph (the space)
        stbrp_rect r{};
        r.id = static_cast<int>(bitmaps.size());
        r.w = static_cast<stbrp_coord>(b.width + 1); // a texel apart, so filtering never mixes glyphs
        r.h = static_cast<stbrp_coord>(b.height + 1);
        rects.push_back(r);
        bitmaps.push_back(b);
    }

    // The smallest square page, up to 2048, that holds every glyph.
    int size = 512;
    std::vector<stbrp_node> nodes;
    bool packed = false;
    for (; size <= 2048 && !packed; size *= 2)
    {
        nodes.assign(static_cast<std::size_t>(size), {});
        stbrp_context pack;
        stbrp_init_target(&pack, size, size, nodes.data(), static_cast<int>(nodes.size()));
        for (auto& r : rects)
            r.was_packed = 0;
        packed = stbrp_pack_rects(&pack, rects.data(), static_cast<int>(rects.size())) != 0;
    }
    size /= 2;
    if (!packed) Log::Warning("UIFont ► some glyphs did not fit the glyph texture of " + aPath);

    _texture = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, Color(1.f, 1.f, 1.f, 0.f));
    _texture->SetName("UIFont");
    _texture->SetWrapMode(WrapMode::Clamp);
    // Averaging a distance field thins small glyphs away; sampled as it is, it stays exact.
    _texture->SetMipmaps(false);
    auto& px = _texture->MutablePixels();
    const float texel = 1.f / static_cast<float>(size);
    for (const stbrp_rect& r : rects)
    {
        UIFontBitmap& b = bitmaps[static_cast<std::size_t>(r.id)];
        if (!r.was_packed) continue;
        // stb writes rows top-down; our textures are bottom-up.
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
            {
                const int tx = r.x + x, ty = size - 1 - (r.y + y);
                px[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(size) +
                    static_cast<std::size_t>(tx)) *
                       4 +
                   3] = b.pixels[y * b.width + x];
            }
        UIGlyph g;
        g.advance = b.advance;
        g.x0 = static_cast<float>(b.xoff);
        g.x1 = static_cast<float>(b.xoff + b.width);
        g.y1 = -static_cast<float>(b.yoff); // y up
        g.y0 = -static_cast<float>(b.yoff + b.height);
        g.u0 = static_cast<float>(r.x) * texel;
        g.u1 = static_cast<float>(r.x + b.width) * texel;
        g.v1 = 1.f - static_cast<float>(r.y) * texel;
        g.v0 = 1.f - static_cast<float>(r.y + b.height) * texel;
        _glyphs[static_cast<char32_t>(b.code)] = g;
    }
    for (auto& b : bitmaps)
        if (b.pixels) stbtt_FreeSDF(b.pixels, nullptr);
    _texture->Apply();

    // Kerning of every pair of baked glyphs, once: labels look it up every time they lay out.
    std::vector<int> glyphIndex(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i)
        glyphIndex[i] = stbtt_FindGlyphIndex(&font.info, codes[i]);
    for (std::size_t i = 0; i < codes.size(); ++i)
        for (std::size_t j = 0; j < codes.size(); ++j)
            if (const int k = stbtt_GetGlyphKernAdvance(&font.info, glyphIndex[i], glyphIndex[j]); k != 0)
                _kerning[(static_cast<std::uint64_t>(codes[i]) << 32) |
                         static_cast<std::uint32_t>(codes[j])] = static_cast<float>(k) * scale;
    _valid = true;
}

UIFont::~UIFont() = default;

const UIGlyph* UIFont::Glyph(char32_t aCode) const
{
    auto it = _glyphs.find(aCode);
    if (it != _glyphs.end()) return &it->second;
    it = _glyphs.find(0xFFFD);
    return it == _glyphs.end() ? nullptr : &it->second;
}

float UIFont::Kerning(char32_t aA, char32_t aB) const
{
    if (_kerning.empty()) return 0.f;
    const auto it = _kerning.find((static_cast<std::uint64_t>(aA) << 32) | static_cast<std::uint32_t>(aB));
    return it == _kerning.end() ? 0.f : it->second;
}

float UIFont::EdgeFor(float aWidth, float aSize) const
{
    if (aSize <= 0.f) return EdgeValue;
    // The field falls from EdgeValue to 0 over Spread() base pixels outside the outline.
    const float basePixels = std::clamp(aWidth * _baseSize / aSize, -_spread, _spread * 0.9f);
    return std::clamp(EdgeValue - basePixels * EdgeValue / _spread, 0.02f, 0.98f);
}

float UIFont::MeasureLine(const std::u32string& aText, float aSize) const
{
    const float k = aSize / _baseSize;
    float w = 0;
    for (std::size_t i = 0; i < aText.size(); ++i)
    {
        if (const UIGlyph* g = Glyph(aText[i])) w += g->advance;
        if (i + 1 < aText.size()) w += Kerning(aText[i], aText[i + 1]);
    }
    return w * k;
}

std::string UIFont::FindDefaultFontFile()
{
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("WORKBENCH_FONT")) candidates.emplace_back(env);
    if (const char* assets = std::getenv("WORKBENCH_ASSETS"))
        candidates.push_back(std::string(assets) + "/Fonts/DejaVuSans.ttf");
    candidates.emplace_back("assets/Fonts/DejaVuSans.ttf");
    candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    candidates.emplace_back("/usr/share/fonts/TTF/DejaVuSans.ttf");
    for (auto& c : candidates)
        if (std::filesystem::is_regular_file(c)) return c;
    return candidates.back();
}

UIFont& UIFont::Default()
{
    // Baked once for the process: the font file and its glyphs do not change with the run.
    static UIFont* font = new UIFont(FindDefaultFontFile());
    return *font;
}
} // namespace Anvil
