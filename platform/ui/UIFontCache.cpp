#include "platform/ui/UIFontCache.h"

#include "platform/render/Texture2D.h"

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

// Writes the file in order, summing what it writes.
class UIFontCacheWriter
{
  public:
    explicit UIFontCacheWriter(const std::string& aFile) : _out(aFile, std::ios::binary | std::ios::trunc) {}
    template <typename T> void Put(const T& aValue) { Bytes(&aValue, sizeof aValue); }
    void Bytes(const void* aData, std::size_t aCount)
    {
        _out.write(static_cast<const char*>(aData), static_cast<std::streamsize>(aCount));
        _sum.Add(aData, aCount);
    }
    bool Finish()
    {
        const std::uint64_t sum = _sum.value;
        _out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
        _out.flush();
        return static_cast<bool>(_out);
    }

  private:
    std::ofstream _out;
    UIFontCacheSum _sum;
};
} // namespace

std::shared_ptr<Texture2D> UIFontCache::MakeTexture(int aSize)
{
    auto texture =
        std::make_shared<Texture2D>(aSize, aSize, TextureFormat::RGBA32, Color(1.f, 1.f, 1.f, 0.f));
    texture->SetName("UIFont");
    texture->SetWrapMode(WrapMode::Clamp);
    // Averaging a distance field thins small glyphs away; sampled as it is, it stays exact.
    texture->SetMipmaps(false);
    return texture;
}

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
    // Row by row into the texture's alpha, so the plane is never held twice.
    baked.texture = MakeTexture(static_cast<int>(size));
    auto& px = baked.texture->MutablePixels();
    std::vector<std::uint8_t> row(size);
    for (std::size_t y = 0; y < size; ++y)
    {
        if (!r.Bytes(row.data(), row.size())) return false;
        for (std::size_t x = 0; x < size; ++x)
            px[(y * size + x) * 4 + 3] = row[x];
    }
    if (!r.SumAndEnd()) return false;
    aOut = std::move(baked);
    return true;
}

bool UIFontCache::Save(const std::string& aFile, const UIFontCacheKey& aKey, const UIFontBaked& aBaked)
{
    if (!aBaked.texture || aBaked.texture->Width() != aBaked.texture->Height()) return false;
    const auto size = static_cast<std::size_t>(aBaked.texture->Width());
    // Written beside under a name of this process's own, then renamed over: readers see all or nothing.
    const std::string temp = aFile + ".tmp." + std::to_string(::getpid());
    bool written = false;
    {
        UIFontCacheWriter w(temp);
        w.Bytes(UIFontCacheMagic, sizeof UIFontCacheMagic);
        w.Put(UIFontCacheOrder);
        w.Put(aKey.fontHash);
        w.Put(aKey.fontBytes);
        w.Put(aKey.baseSize);
        w.Put(aKey.codesHash);
        w.Put(aBaked.spread);
        w.Put(aBaked.ascent);
        w.Put(aBaked.descent);
        w.Put(aBaked.lineGap);
        w.Put(static_cast<std::uint32_t>(size));
        w.Put(static_cast<std::uint32_t>(aBaked.glyphs.size()));
        w.Put(static_cast<std::uint32_t>(aBaked.kerning.size()));
        for (const auto& [code, glyph] : aBaked.glyphs)
        {
            w.Put(static_cast<std::uint32_t>(code));
            w.Put(glyph);
        }
        for (const auto& [pair, advance] : aBaked.kerning)
        {
            w.Put(pair);
            w.Put(advance);
        }
        const auto& px = aBaked.texture->Pixels();
        std::vector<std::uint8_t> row(size);
        for (std::size_t y = 0; y < size; ++y)
        {
            for (std::size_t x = 0; x < size; ++x)
                row[x] = px[(y * size + x) * 4 + 3];
            w.Bytes(row.data(), row.size());
        }
        written = w.Finish();
    }
    std::error_code ec;
    if (written)
    {
        std::filesystem::rename(temp, aFile, ec);
        if (!ec) return true;
    }
    std::filesystem::remove(temp, ec);
    return false;
}
} // namespace Anvil
