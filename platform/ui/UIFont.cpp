#include "platform/ui/UIFont.h"

#include "platform/base/Log.h"
#include "platform/render/Texture2D.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Anvil
{
UIFont::UIFont(const std::string& aPath, float aBaseSize) : _baseSize(aBaseSize)
{
    std::ifstream in(aPath, std::ios::binary);
    if (!in)
    {
        Log::Error("UIFont ► cannot read the font file " + aPath);
        return;
    }
    _file.assign(std::istreambuf_iterator<char>(in), {});
    auto info = std::make_shared<stbtt_fontinfo>();
    if (_file.empty() ||
        !stbtt_InitFont(info.get(), _file.data(), stbtt_GetFontOffsetForIndex(_file.data(), 0)))
    {
        Log::Error("UIFont ► not a TrueType font: " + aPath);
        return;
    }
    _info = info;
    _scale = stbtt_ScaleForPixelHeight(info.get(), aBaseSize);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &gap);
    _ascent = ascent * _scale;
    _descent = descent * _scale;
    _lineGap = gap * _scale;

    // Latin-1 and the symbols the screens use.
    std::vector<int> codes;
    for (int c = 32; c < 127; ++c)
        codes.push_back(c);
    for (int c = 160; c < 256; ++c)
        codes.push_back(c);
    for (int c : {0x2605, 0x25BA, 0x20AC, 0x2026, 0x2013, 0x2014, 0x2022, 0x2713, 0x00D7, 0xFFFD})
        codes.push_back(c);

    const int size = 1024;
    std::vector<unsigned char> bitmap(static_cast<std::size_t>(size) * size);
    std::vector<stbtt_packedchar> packed(codes.size());
    stbtt_pack_context pc;
    bool packedOk = false;
    if (stbtt_PackBegin(&pc, bitmap.data(), size, size, 0, 2, nullptr))
    {
        stbtt_PackSetOversampling(&pc, 1, 1);
        stbtt_pack_range range{};
        range.font_size = aBaseSize;
        range.array_of_unicode_codepoints = codes.data();
        range.num_chars = static_cast<int>(codes.size());
        range.chardata_for_range = packed.data();
        packedOk = stbtt_PackFontRanges(&pc, _file.data(), 0, &range, 1) != 0;
        stbtt_PackEnd(&pc);
    }
    if (!packedOk) Log::Warning("UIFont ► some glyphs did not fit the glyph texture of " + aPath);

    _texture = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, Color::Clear());
    _texture->SetName("UIFont");
    auto& px = _texture->MutablePixels();
    // stb writes rows top-down; our textures are bottom-up.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const unsigned char a = bitmap[static_cast<std::size_t>(y) * size + x];
            const std::size_t o = (static_cast<std::size_t>(size - 1 - y) * size + x) * 4;
            px[o] = px[o + 1] = px[o + 2] = 255;
            px[o + 3] = a;
        }
    _texture->Apply();

    for (std::size_t i = 0; i < codes.size(); ++i)
    {
        const stbtt_packedchar& p = packed[i];
        UIGlyph g;
        g.x0 = p.xoff;
        g.x1 = p.xoff2;
        g.y0 = -p.yoff2; // y up
        g.y1 = -p.yoff;
        g.u0 = p.x0 / static_cast<float>(size);
        g.u1 = p.x1 / static_cast<float>(size);
        g.v0 = 1.f - p.y1 / static_cast<float>(size);
        g.v1 = 1.f - p.y0 / static_cast<float>(size);
        g.advance = p.xadvance;
        _glyphs[static_cast<char32_t>(codes[i])] = g;
    }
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
    if (!_info) return 0;
    return stbtt_GetCodepointKernAdvance(static_cast<stbtt_fontinfo*>(_info.get()), static_cast<int>(aA),
                                         static_cast<int>(aB)) *
           _scale;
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
    static UIFont* font = new UIFont(FindDefaultFontFile());
    return *font;
}
} // namespace Anvil
