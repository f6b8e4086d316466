// The font's bake kept between runs: what is read back is exactly what a fresh bake makes (glyphs,
// kerning, metrics, every texel), and a cache that is damaged, cut short or made for another font or
// size is baked again and rewritten, never half used.
#include "platform/ui/UIFont.h"

#include "platform/render/Texture2D.h"
#include "platform/ui/UIFontCache.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

namespace
{
using namespace Anvil;
using Anvil::Test::TempDir;

// Every font in these tests comes from this one file, so two of them can differ only through the
// bake or the cache.
std::string FontFile()
{
    return UIFont::FindDefaultFontFile();
}

// Everything a label reads from a font.
void ExpectSameFont(const UIFont& aA, const UIFont& aB)
{
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(aA.Valid() && aB.Valid());
    EXPECT_EQ(aA.Ascent(), aB.Ascent());
    EXPECT_EQ(aA.Descent(), aB.Descent());
    EXPECT_EQ(aA.LineGap(), aB.LineGap());
    EXPECT_EQ(aA.Spread(), aB.Spread());
    // U+FFFD, the Unicode replacement character, is compared along with letters, digits and
    // symbols.
    for (char32_t c : std::u32string(U" AVWTo.0123456789éÆ★►€…✓\uFFFD"))
    {
        const UIGlyph* a = aA.Glyph(c);
        const UIGlyph* b = aB.Glyph(c);
        ASSERT_TRUE(a && b) << static_cast<int>(c);
        // Compares the raw bytes of the glyph, with no tolerance for floats: a cache has to give
        // back the same bits.
        EXPECT_EQ(std::memcmp(a, b, sizeof *a), 0) << "glyph " << static_cast<int>(c);
    }
    for (const char32_t* pair : {U"AV", U"To", U"Wa", U"LT", U"ab"})
        EXPECT_EQ(aA.Kerning(pair[0], pair[1]), aB.Kerning(pair[0], pair[1]));
    EXPECT_NE(aA.Kerning('A', 'V'), 0.f) << "a font with kerning, or the comparison proves nothing";
    ASSERT_EQ(aA.Texture()->Width(), aB.Texture()->Width());
    EXPECT_TRUE(aA.Texture()->Pixels() == aB.Texture()->Pixels()) << "texels differ";
}

TEST(UIFont, ABakeReadFromTheCacheIsTheFreshBakeExactly)
{
    TempDir dir;
    // Built without a size or a cache folder. The comparisons below hold only while the default
    // base size equals the 64 passed to the others.
    const UIFont fresh(FontFile());
    // The folder is still empty, so this one bakes and writes the file that the second font then
    // reads.
    const UIFont first(FontFile(), 64.f, dir.Path());
    EXPECT_FALSE(first.FromCache());
    ASSERT_TRUE(dir.Exists(UIFontCache::FileName));
    const UIFont second(FontFile(), 64.f, dir.Path());
    EXPECT_TRUE(second.FromCache());
    ExpectSameFont(fresh, first);
    ExpectSameFont(fresh, second);
}

TEST(UIFont, ACacheThatDoesNotMatchIsBakedAgainAndRewritten)
{
    // Each case starts from a good cache and spoils it in one way. The flipped bit, 4096 bytes
    // from the end, leaves the length as it was, so only a check of the contents can notice it.
    const struct Case
    {
        const char* name;
        // Changes the cache's bytes in place; the test writes them back afterwards. The folder is
        // passed for the case that bakes a cache of its own.
        std::function<void(const TempDir&, std::string& aCache)> spoil;
    } cases[] = {
        {"empty", [](const TempDir&, std::string& aCache) { aCache.clear(); }},
        {"cut short", [](const TempDir&, std::string& aCache) { aCache.resize(aCache.size() / 2); }},
        {"one byte more", [](const TempDir&, std::string& aCache) { aCache += '\0'; }},
        {"a texel flipped", [](const TempDir&, std::string& aCache) { aCache[aCache.size() - 4096] ^= 1; }},
        {"garbage", [](const TempDir&, std::string& aCache) { aCache.assign(5000, '\x7f'); }},
        {"another base size",
         [](const TempDir& aDir, std::string& aCache)
         {
             // Baking at size 32 into the same folder replaces the cache made for 64. The result
             // is well formed and undamaged, and must be refused for its size alone.
             const UIFont other(FontFile(), 32.f, aDir.Path());
             aCache = *aDir.Read(UIFontCache::FileName);
         }},
    };
    const UIFont fresh(FontFile());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that no file from the case before can be read or counted.
        TempDir dir;
        {
            // Made only to write the cache, and gone again before the file is spoiled.
            const UIFont made(FontFile(), 64.f, dir.Path());
        }
        std::string cache = *dir.Read(UIFontCache::FileName);
        c.spoil(dir, cache);
        dir.Write(UIFontCache::FileName, cache);
        const UIFont rebaked(FontFile(), 64.f, dir.Path());
        EXPECT_FALSE(rebaked.FromCache());
        ExpectSameFont(fresh, rebaked);
        const UIFont reread(FontFile(), 64.f, dir.Path());
        EXPECT_TRUE(reread.FromCache()) << "the bad cache was not rewritten";
        ExpectSameFont(fresh, reread);
        // Counts the folder's entries: a temporary file left by the rewriting would make it two.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
            << "nothing but the cache is left behind";
    }
}

TEST(UIFont, AFolderTheCacheCannotBeWrittenToStillGivesTheFont)
{
    TempDir dir;
    dir.Write("file", "not a folder");
    // One path does not exist and the other names a plain file. Neither can hold a cache, so the
    // font has to come from a bake.
    for (const std::string& folder : {dir.File("missing"), dir.File("file")})
    {
        SCOPED_TRACE(folder);
        const UIFont font(FontFile(), 64.f, folder);
        EXPECT_TRUE(font.Valid());
        EXPECT_FALSE(font.FromCache());
    }
}
} // namespace
