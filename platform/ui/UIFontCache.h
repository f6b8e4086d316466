#pragma once
// Internal to the UI kit: a baked font kept in a file, so a start after the first one reads the glyph
// texture instead of baking it again (the bake is most of a cold start). The file holds a key (the font
// file's size and hash, the base size, the baked code points and the format version), the metrics, the
// glyphs, the kerning pairs, the texture's distance values and a sum of all that. A file whose key,
// length or sum does not match, or that cannot be read, is a miss: the font is baked and the file written
// anew, whole or not at all (written beside and renamed over), so several games sharing a data directory
// never read a half-written one. Nothing here is logged: a cache that cannot be kept only costs time.
#include "platform/ui/UIFont.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Anvil
{
struct UIFontCacheKey
{
    std::uint64_t fontHash = 0; // of the font file's bytes
    std::uint64_t fontBytes = 0;
    float baseSize = 0.f;
    std::uint64_t codesHash = 0; // of the baked code points
    friend bool operator==(const UIFontCacheKey&, const UIFontCacheKey&) = default;
};

// What a bake makes: everything UIFont keeps. The texture holds the distance in its alpha (white
// elsewhere); the file keeps only that channel.
struct UIFontBaked
{
    float spread = 0.f, ascent = 0.f, descent = 0.f, lineGap = 0.f;
    std::vector<std::pair<char32_t, UIGlyph>> glyphs; // in code order
    std::vector<std::pair<std::uint64_t, float>> kerning;
    std::shared_ptr<Texture2D> texture; // square
};

struct UIFontCache
{
    static constexpr const char* FileName = "font-cache.bin";
    // An empty glyph texture of aSize x aSize, set up as a distance field is sampled.
    [[nodiscard]] static std::shared_ptr<Texture2D> MakeTexture(int aSize);
    [[nodiscard]] static std::uint64_t Hash(const void* aData, std::size_t aBytes);
    // True with aOut filled when aFile holds a bake made under aKey.
    [[nodiscard]] static bool Load(const std::string& aFile, const UIFontCacheKey& aKey, UIFontBaked& aOut);
    static bool Save(const std::string& aFile, const UIFontCacheKey& aKey, const UIFontBaked& aBaked);
};
} // namespace Anvil
