#include "platform/ui/UIFont.h"

#include "platform/base/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIFontCache.h"
#include "platform/ui/UISystemState.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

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

// The distance field of every code point, on every core: each glyph is baked on its own from the font
// data, which stb only reads, so the result is the same however the work is shared.
std::vector<UIFontBitmap> UIFontBakeGlyphs(const UIFontInfo& aFont, const std::vector<int>& aCodes,
                                           float aScale, int aPadding, float aDistanceScale)
{
    std::vector<UIFontBitmap> bitmaps(aCodes.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&]
    {
        for (std::size_t i = next++; i < bitmaps.size(); i = next++)
        {
            UIFontBitmap& b = bitmaps[i];
            b.code = aCodes[i];
            int advance, bearing;
            stbtt_GetCodepointHMetrics(&aFont.info, b.code, &advance, &bearing);
            b.advance = static_cast<float>(advance) * aScale;
            b.pixels = stbtt_GetCodepointSDF(&aFont.info, aScale, b.code, aPadding, 128, aDistanceScale,
                                             &b.width, &b.height, &b.xoff, &b.yoff);
            if (!b.pixels) b.width = b.height = 0; // a blank glyph (the space)
        }
    };
    const unsigned helpers = std::min(std::max(std::thread::hardware_concurrency(), 1u), 4u) - 1;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
    return bitmaps;
}

UIFontBaked UIFontBake(const UIFontInfo& aFont, const std::vector<int>& aCodes, float aBaseSize,
                       const std::string& aPath)
{
    UIFontBaked baked;
    const float scale = stbtt_ScaleForPixelHeight(&aFont.info, aBaseSize);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&aFont.info, &ascent, &descent, &gap);
    baked.ascent = static_cast<float>(ascent) * scale;
    baked.descent = static_cast<float>(descent) * scale;
    baked.lineGap = static_cast<float>(gap) * scale;
    // A field that reaches an eighth of the base size out: outlines up to that, crisp edges at
    // three times the base size.
    baked.spread = std::max(4.f, std::round(aBaseSize / 8.f));
    const int padding = static_cast<int>(baked.spread);
    const float distanceScale = 128.f / baked.spread;

    std::vector<UIFontBitmap> bitmaps = UIFontBakeGlyphs(aFont, aCodes, scale, padding, distanceScale);
    std::vector<stbrp_rect> rects;
    for (std::size_t i = 0; i < bitmaps.size(); ++i)
    {
        stbrp_rect r{};
        r.id = static_cast<int>(i);
        r.w =
            static_cast<stbrp_coord>(bitmaps[i].width + 1); // a texel apart, so filtering never mixes glyphs
        r.h = static_cast<stbrp_coord>(bitmaps[i].height + 1);
        rects.push_back(r);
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

    baked.texture = UIFontCache::MakeTexture(size);
    auto& px = baked.texture->MutablePixels();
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
        baked.glyphs.emplace_back(static_cast<char32_t>(b.code), g);
        stbtt_FreeSDF(b.pixels, nullptr); // each as soon as it is in the texture
        b.pixels = nullptr;
    }
    for (auto& b : bitmaps)
        if (b.pixels) stbtt_FreeSDF(b.pixels, nullptr);

    // Kerning of every pair of baked glyphs, once: labels look it up every time they lay out.
    std::vector<int> glyphIndex(aCodes.size());
    for (std::size_t i = 0; i < aCodes.size(); ++i)
        glyphIndex[i] = stbtt_FindGlyphIndex(&aFont.info, aCodes[i]);
    for (std::size_t i = 0; i < aCodes.size(); ++i)
        for (std::size_t j = 0; j < aCodes.size(); ++j)
            if (const int k = stbtt_GetGlyphKernAdvance(&aFont.info, glyphIndex[i], glyphIndex[j]); k != 0)
                baked.kerning.emplace_back((static_cast<std::uint64_t>(aCodes[i]) << 32) |
                                               static_cast<std::uint32_t>(aCodes[j]),
                                           static_cast<float>(k) * scale);
    return baked;
}
} // namespace

UIFont::UIFont(const std::string& aPath, float aBaseSize, const std::string& aCacheFolder)
    : _baseSize(aBaseSize)
{
    // At its size in one read: a vector grown while reading would hold the file twice over at its peak.
    const auto read = [&aPath](std::vector<unsigned char>& aFile)
    {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(aPath, ec);
        std::ifstream in(aPath, std::ios::binary);
        if (ec || !in) return false;
        aFile.resize(static_cast<std::size_t>(bytes));
        return static_cast<bool>(
            in.read(reinterpret_cast<char*>(aFile.data()), static_cast<std::streamsize>(bytes)));
    };
    UIFontInfo font;
    if (!read(font.file))
    {
        Log::Error("UIFont ► cannot read the font file " + aPath);
        return;
    }
    const std::vector<int> codes = UIFontCodes();
    const UIFontCacheKey key{UIFontCache::Hash(font.file.data(), font.file.size()), font.file.size(),
                             aBaseSize, UIFontCache::Hash(codes.data(), codes.size() * sizeof(int))};
    const std::string cacheFile =
        aCacheFolder.empty() ? std::string()
                             : (std::filesystem::path(aCacheFolder) / UIFontCache::FileName).string();
    UIFontBaked baked;
    if (!cacheFile.empty())
    {
        // Only a good font was ever kept, so a hit needs nothing more of the file: let it go first.
        std::vector<unsigned char>().swap(font.file);
        _fromCache = UIFontCache::Load(cacheFile, key, baked);
        if (!_fromCache && !read(font.file))
        {
            Log::Error("UIFont ► cannot read the font file " + aPath);
            return;
        }
    }
    if (!_fromCache)
    {
        if (font.file.empty() ||
            !stbtt_InitFont(&font.info, font.file.data(), stbtt_GetFontOffsetForIndex(font.file.data(), 0)))
        {
            Log::Error("UIFont ► not a TrueType font: " + aPath);
            return;
        }
        baked = UIFontBake(font, codes, aBaseSize, aPath);
        std::vector<unsigned char>().swap(font.file);
        if (!cacheFile.empty()) UIFontCache::Save(cacheFile, key, baked);
    }
    Adopt(baked);
}

void UIFont::Adopt(UIFontBaked& aBaked)
{
    _spread = aBaked.spread;
    _ascent = aBaked.ascent;
    _descent = aBaked.descent;
    _lineGap = aBaked.lineGap;
    _texture = std::move(aBaked.texture);
    _texture->Apply();
    for (const auto& [code, glyph] : aBaked.glyphs)
        _glyphs[code] = glyph;
    for (const auto& [pair, advance] : aBaked.kerning)
        _kerning[pair] = advance;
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
    static UIFont* font = new UIFont(FindDefaultFontFile(), 64.f, UISystemGlobals().fontCacheFolder);
    return *font;
}

void UIFont::SetCacheFolder(const std::string& aFolder)
{
    UISystemGlobals().fontCacheFolder = aFolder;
}
} // namespace Anvil
