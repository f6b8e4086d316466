#include "platform/ui/UIFontCache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Anvil
{
namespace
{
// Format version 1; the byte order mark makes a file from another byte order a miss.
constexpr char UIFontCacheMagic[8] = {'W', 'B', 'F', 'O', 'N', 'T', '0', '1'};
constexpr std::uint32_t UIFontCacheOrder = 0x01020304u;
// Far more than any font bakes: a bad count is refused before anything is allocated.
constexpr std::uint32_t UIFontCacheMaxSize = 4096;
constexpr std::uint32_t UIFontCacheMaxItems = 1u << 20;

// FNV-1a a byte at a time, over the file as it is written or read.
struct UIFontCacheSum
{
    std::uint64_t value = 0xcbf29ce484222325ull;
    void Add(const void* aData, std::size_t aBytes)
    {
        const auto* p = static_cast<const unsigned char*>(aData);
        for (std::size_t i = 0; i < aBytes; ++i)
            value = (value ^ p[i]) * 0x100000001b3ull;
    }
};

// Reads the file in order, straight into what it fills (the texture's bytes are most of it).
class UIFontCacheReader
{
  public:
    explicit UIFontCacheReader(const std::string& aFile) : _in(aFile, std::ios::binary) {}
    template <typename T> bool Read(T& aValue) { return Bytes(&aValue, sizeof aValue); }
    bool Bytes(void* aOut, std::size_t aCount)
    {
        if (!_in.read(static_cast<char*>(aOut), static_cast<std::streamsize>(aCount))) return false;
        _sum.Add(aOut, aCount);
        return true;
    }
    // The file ends with the sum of everything before it: a damaged byte anywhere is a miss.
    [[nodiscard]] bool SumAndEnd()
    {
        const std::uint64_t sum = _sum.value;
        std::uint64_t stored = 0;
        return _in.read(reinterpret_cast<char*>(&stored), sizeof stored) && stored == sum &&
               _in.peek() == std::ifstream::traits_type::eof();
    }

  private:
    std::ifstream _in;
    UIFontCacheSum _sum;
};

template <typename T> void UIFontCachePut(std::string& aOut, const T& aValue)
{
    aOut.append(reinterpret_cast<const char*>(&aValue), sizeof aValue);
}
} // namespace

std::uint64_t UIFontCache::Hash(const void* aData, std::size_t aBytes)
{
    // FNV-1a, eight bytes a step so a font file hashes in well under a millisecond.
    const auto* p = static_cast<const unsigned char*>(aData);
    std::uint64_t h = 0xcbf29ce484222325ull;
    std::size_t i = 0;
    for (; i + 8 <= aBytes; i += 8)
    {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
    }
    for (; i < aBytes; ++i)
        h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

bool UIFontCache::Load(const std::string& aFile, const UIFontCacheKey& aKey, UIFontBaked& aOut)
{
    UIFontCacheReader r(aFile);
    char magic[8];
    std::uint32_t order = 0, size = 0, glyphs = 0, pairs = 0;
    UIFontCacheKey key;
    UIFontBaked baked;
    if (!r.Bytes(magic, sizeof magic) || std::memcmp(magic, UIFontCacheMagic, sizeof magic) != 0)
        return false;
    if (!r.Read(order) || order != UIFontCacheOrder) return false;
    if (!r.Read(key.fontHash) || !r.Read(key.fontBytes) || !r.Read(key.baseSize) || !r.Read(key.codesHash) ||
        !(key == aKey))
        return false;
    if (!r.Read(baked.spread) || !r.Read(baked.ascent) || !r.Read(baked.descent) || !r.Read(baked.lineGap) ||
        !r.Read(size) || !r.Read(glyphs) || !r.Read(pairs))
        return false;
    if (size == 0 || size > UIFontCacheMaxSize || glyphs > UIFontCacheMaxItems || pairs > UIFontCacheMaxItems)
        return false;
    baked.size = static_cast<int>(size);
    baked.glyphs.resize(glyphs);
    for (auto& [code, glyph] : baked.glyphs)
    {
        std::uint32_t c = 0;
        if (!r.Read(c) || !r.Read(glyph)) return false;
        code = static_cast<char32_t>(c);
    }
    baked.kerning.resize(pairs);
    for (auto& [pair, advance] : baked.kerning)
        if (!r.Read(pair) || !r.Read(advance)) return false;
    baked.distance.resize(static_cast<std::size_t>(size) * size);
    if (!r.Bytes(baked.distance.data(), baked.distance.size()) || !r.SumAndEnd()) return false;
    aOut = std::move(baked);
    return true;
}

bool UIFontCache::Save(const std::string& aFile, const UIFontCacheKey& aKey, const UIFontBaked& aBaked)
{
    std::string out;
    out.reserve(aBaked.distance.size() + aBaked.glyphs.size() * 40 + aBaked.kerning.size() * 12 + 96);
    out.append(UIFontCacheMagic, sizeof UIFontCacheMagic);
    UIFontCachePut(out, UIFontCacheOrder);
    UIFontCachePut(out, aKey.fontHash);
    UIFontCachePut(out, aKey.fontBytes);
    UIFontCachePut(out, aKey.baseSize);
    UIFontCachePut(out, aKey.codesHash);
    UIFontCachePut(out, aBaked.spread);
    UIFontCachePut(out, aBaked.ascent);
    UIFontCachePut(out, aBaked.descent);
    UIFontCachePut(out, aBaked.lineGap);
    UIFontCachePut(out, static_cast<std::uint32_t>(aBaked.size));
    UIFontCachePut(out, static_cast<std::uint32_t>(aBaked.glyphs.size()));
    UIFontCachePut(out, static_cast<std::uint32_t>(aBaked.kerning.size()));
    for (const auto& [code, glyph] : aBaked.glyphs)
    {
        UIFontCachePut(out, static_cast<std::uint32_t>(code));
        UIFontCachePut(out, glyph);
    }
    for (const auto& [pair, advance] : aBaked.kerning)
    {
        UIFontCachePut(out, pair);
        UIFontCachePut(out, advance);
    }
    out.append(reinterpret_cast<const char*>(aBaked.distance.data()), aBaked.distance.size());
    UIFontCacheSum sum;
    sum.Add(out.data(), out.size());
    UIFontCachePut(out, sum.value);

    // Written beside under a name of this process's own, then renamed over: readers see all or nothing.
    const std::string temp = aFile + ".tmp." + std::to_string(::getpid());
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file || !file.write(out.data(), static_cast<std::streamsize>(out.size())) || !file.flush())
        {
            file.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, aFile, ec);
    if (!ec) return true;
    std::filesystem::remove(temp, ec);
    return false;
}
} // namespace Anvil
