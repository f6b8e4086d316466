/*
 * Measures generated textures by their pixels instead of comparing them with stored pictures.
 * Average reduces a texture to mean colour and contrast, and StepsAlong finds the largest jump
 * between neighbours, so the tests can state what wood or metal must look like and that it tiles.
 * A last test goes through the texture library and checks that a named built-in stays loaded
 * between uses.
 */
#include "platform/render/ProceduralTextures.h"
#include "platform/render/TextureLibrary.h"

#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
// Mean of each channel, plus the range of green, which stands in for contrast.
struct Averages
{
    float r = 0, g = 0, b = 0, spread = 0;
};

Averages Average(const Texture2D& aTexture)
{
    Averages a;
    // Started the wrong way round so that the first pixel sets both ends.
    float lo = 1.f, hi = 0.f;
    const int n = aTexture.Width() * aTexture.Height();
    for (int y = 0; y < aTexture.Height(); ++y)
        for (int x = 0; x < aTexture.Width(); ++x)
        {
            const Color c = aTexture.GetPixel(x, y);
            a.r += c.r / float(n);
            a.g += c.g / float(n);
            a.b += c.b / float(n);
            lo = std::min(lo, c.g);
            hi = std::max(hi, c.g);
        }
    a.spread = hi - lo;
    return a;
}

// Largest step between neighbouring pixels along one axis (aDx, aDy), inside the picture and
// across its wrap.
struct Steps
{
    float inside = 0.f, wrap = 0.f;
};

Steps StepsAlong(const Texture2D& aTexture, int aDx, int aDy)
{
    Steps s;
    const int w = aTexture.Width(), h = aTexture.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int nx = x + aDx, ny = y + aDy;
            // Stepping off the right or bottom edge lands on the opposite side through the modulo
            // below, the same pair that meets when the texture repeats. In a 64-wide texture, x =
            // 63 is compared with x = 0.
            const bool wraps = nx >= w || ny >= h;
            const float step = std::fabs(aTexture.GetPixel(x, y).g - aTexture.GetPixel(nx % w, ny % h).g);
            float& worst = wraps ? s.wrap : s.inside;
            worst = std::max(worst, step);
        }
    return s;
}

TEST(ProceduralTextures, WoodIsWarmBrownWithVisibleGrain)
{
    const auto wood = ProceduralTextures::Wood(64);
    ASSERT_EQ(wood->Width(), 64);
    const Averages a = Average(*wood);
    EXPECT_GT(a.r, a.g + 0.1f);
    EXPECT_GT(a.g, a.b + 0.08f);
    EXPECT_GT(a.spread, 0.15f); // rings and grain, not a flat colour
}

TEST(ProceduralTextures, BrushedMetalIsCoolGreyWithStreaks)
{
    const auto metal = ProceduralTextures::BrushedMetal(64);
    const Averages a = Average(*metal);
    EXPECT_GE(a.b, a.r + 0.03f);
    EXPECT_LT(a.b - a.r, 0.15f); // grey, not blue
    EXPECT_GT(a.spread, 0.05f);
    // The streaks run along u: neighbours along a row differ less than along a column.
    float along = 0.f, across = 0.f;
    // Starting at 1 gives each pixel a left and an upper neighbour, and both sums cover the same
    // number of pairs.
    for (int y = 1; y < 64; ++y)
        for (int x = 1; x < 64; ++x)
        {
            along += std::fabs(metal->GetPixel(x, y).g - metal->GetPixel(x - 1, y).g);
            across += std::fabs(metal->GetPixel(x, y).g - metal->GetPixel(x, y - 1).g);
        }
    EXPECT_LT(along * 3.f, across);
}

TEST(ProceduralTextures, TexturesTileWithoutASeamAndRepeatExactly)
{
    for (const auto& texture : {ProceduralTextures::Wood(128), ProceduralTextures::BrushedMetal(128)})
    {
        // Across the wrap no bigger a step than inside the picture, along either axis.
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}})
        {
            const Steps s = StepsAlong(*texture, dx, dy);
            // The seam is judged against the texture's own sharpest step, since strong grain has
            // large steps anywhere.
            EXPECT_LE(s.wrap, s.inside + 0.01f) << texture->GetName() << " " << dx << "," << dy;
        }
    }
    EXPECT_EQ(ProceduralTextures::Wood(32)->Pixels(), ProceduralTextures::Wood(32)->Pixels());
    // The second argument is the seed; leaving it out must still repeat exactly, as the line above
    // checks.
    EXPECT_NE(ProceduralTextures::Wood(32, 1)->Pixels(), ProceduralTextures::Wood(32, 2)->Pixels());
    // A size that is not a power of two is raised to one: 100 becomes 128.
    EXPECT_EQ(ProceduralTextures::Wood(100)->Width(), 128);
}

TEST(ProceduralTextures, NormalMapsLeanAroundUp)
{
    const auto normal = ProceduralTextures::WoodNormal(64);
    const Averages a = Average(*normal);
    // Directions from -1 to 1 are stored as 0 to 1, so no tilt reads as 0.5 and straight up as 1
    // in blue.
    EXPECT_NEAR(a.r, 0.5f, 0.05f);
    EXPECT_NEAR(a.g, 0.5f, 0.05f);
    EXPECT_GT(a.b, 0.85f);
    EXPECT_GT(a.spread, 0.05f);
}

class TextureLibraryBuiltins : public Anvil::Test::SceneFixture
{
};

TEST_F(TextureLibraryBuiltins, WorkshopTexturesAreNamedAndKeptOnceDrawn)
{
    // Only the raw pointer is kept, so the test itself holds no share in the texture.
    const Texture2D* first = TextureLibrary::Load("builtin:wood").get();
    ASSERT_NE(first, nullptr);
    // Nobody holds it now, yet the same texture comes back without being drawn again.
    EXPECT_EQ(TextureLibrary::Load("builtin:wood").get(), first);
    for (const char* name : {"builtin:woodNormal", "builtin:metal", "builtin:metalNormal"})
        EXPECT_NE(TextureLibrary::Load(name), nullptr) << name;
}
} // namespace
} // namespace Anvil
