/*
 * Draws the wood and metal materials pixel by pixel from tileable noise. A lattice hash feeds
 * TileNoise, octaves of that are summed by Fractal, and WoodHeight and MetalHeight shape the sums
 * into a relief from 0 to 1. The colour textures blend two colours by that relief, and the normal
 * maps take its slopes. Both sides use the same height function, so a colour texture and its
 * normal map line up when they are made with the same size and seed.
 */
#include "platform/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Anvil::ProceduralTextures
{
namespace
{
std::uint32_t HashLattice(int aX, int aY, std::uint32_t aSeed)
{
    // The casts make the products wrap as unsigned numbers, which is well defined and gives the
    // same bits on each platform; signed overflow would not.
    std::uint32_t h = std::uint32_t(aX) * 0x8da6b343u ^ std::uint32_t(aY) * 0xd8163841u ^ aSeed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Starts at 16 and doubles, so 100 gives 128 and zero or a negative size gives 16. Doubling stops
// at 4096, which is also the result for larger requests.
int PowerOfTwo(int aSize)
{
    int size = 16;
    while (size < aSize && size < 4096)
        size *= 2;
    return size;
}

// Sum of tileable octaves, 0..1.
float Fractal(float aU, float aV, int aPeriodU, int aPeriodV, int aOctaves, std::uint32_t aSeed)
{
    // total gathers the weights so that the result stays in 0..1 for a given octave count: three
    // octaves weigh 0.5 + 0.25 + 0.125 = 0.875. aOctaves must be at least 1, or the division is 0
    // / 0.
    float sum = 0.f, amplitude = 0.5f, total = 0.f;
    for (int o = 0; o < aOctaves; ++o)
    {
        // Each octave doubles whole-number periods, so every octave still repeats at the edges.
        // The seed step gives each octave its own pattern.
        sum += amplitude * TileNoise(aU, aV, aPeriodU << o, aPeriodV << o, aSeed + std::uint32_t(o) * 101u);
        total += amplitude;
        amplitude *= 0.5f;
    }
    return sum / total;
}

// Wood relief 0..1 at (u, v): rings across v, bent by slow noise, with fine grain along u.
float WoodHeight(float aU, float aV, std::uint32_t aSeed)
{
    const float warp = Fractal(aU, aV, 1, 2, 3, aSeed);
    // Seven is a whole number of rings and the warp itself tiles, so the ring pattern meets itself
    // at v = 0 and v = 1. A fractional count would leave a seam.
    const float rings = aV * 7.f + warp * 1.6f;
    const float ring = rings - std::floor(rings);
    // Late wood: a narrow dark band in each year's ring, softer on one side.
    const float late = std::pow(std::max(0.f, std::sin(ring * 3.14159265f)), 12.f);
    // 96 cells across v against 4 along u make the grain 24 times longer than it is wide.
    const float grain = Fractal(aU, aV, 4, 96, 2, aSeed + 17u);
    // In the middle of a dark band late is 1, so with no grain the height falls to 0.7 * 0.2 =
    // 0.14; between bands with full grain it reaches 1.
    return std::clamp(0.7f * (1.f - late * 0.8f) + 0.3f * grain, 0.f, 1.f);
}

// Brushed metal relief 0..1: long streaks along u.
float MetalHeight(float aU, float aV, std::uint32_t aSeed)
{
    const float streaks = Fractal(aU, aV, 2, 128, 3, aSeed);
    const float blotch = Fractal(aU, aV, 3, 3, 2, aSeed + 5u);
    return std::clamp(0.75f * streaks + 0.25f * blotch, 0.f, 1.f);
}

using HeightFn = float (*)(float, float, std::uint32_t);

std::vector<float> Heights(int aSize, HeightFn aHeight, std::uint32_t aSeed)
{
    // Stored row by row and sampled at texel centres, as the colour textures are: at size 16 the
    // first sample lies at 1/32 and the last at 31/32.
    std::vector<float> h(std::size_t(aSize) * std::size_t(aSize));
    for (int y = 0; y < aSize; ++y)
        for (int x = 0; x < aSize; ++x)
            h[std::size_t(y) * std::size_t(aSize) + std::size_t(x)] =
                aHeight((float(x) + 0.5f) / float(aSize), (float(y) + 0.5f) / float(aSize), aSeed);
    return h;
}

std::shared_ptr<Texture2D> NormalMap(int aSize, HeightFn aHeight, std::uint32_t aSeed, float aStrength,
                                     const char* aName)
{
    const int size = PowerOfTwo(aSize);
    const std::vector<float> h = Heights(size, aHeight, aSeed);
    auto t = std::make_shared<Texture2D>(size, size, TextureFormat::RGB24);
    // Masking with size - 1 wraps neighbours round the edges (-1 becomes size - 1, size becomes
    // 0), which keeps the normal map seamless. It works because size is a power of two.
    auto at = [&](int aX, int aY) { return h[std::size_t((aY & (size - 1)) * size + (aX & (size - 1)))]; };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // The difference spans two texels and is not divided by their width, so the tilt for a
            // given strength also depends on the texture's size.
            const float dx = (at(x + 1, y) - at(x - 1, y)) * aStrength;
            const float dy = (at(x, y + 1) - at(x, y - 1)) * aStrength;
            // With z at 1 the vector has no zero length. A height step of 0.25 at strength 2 gives
            // (-0.5, 0, 1), about (-0.45, 0, 0.89) normalised, stored as (0.28, 0.5, 0.95).
            const Vector3 n = glm::normalize(Vector3(-dx, -dy, 1.f));
            t->SetPixel(x, y, Color(n.x * 0.5f + 0.5f, n.y * 0.5f + 0.5f, n.z * 0.5f + 0.5f, 1.f));
        }
    t->SetName(aName);
    t->Apply();
    return t;
}
} // namespace

float TileNoise(float aU, float aV, int aPeriodU, int aPeriodV, std::uint32_t aSeed)
{
    // A period below 1 counts as 1, which also keeps the modulo below from dividing by zero.
    const int pu = std::max(aPeriodU, 1), pv = std::max(aPeriodV, 1);
    // Taking the fraction first makes any input repeat, negative ones included. For u = 0.9 and
    // period 4, x is 3.6: cell 3, 0.6 of the way across.
    const float x = (aU - std::floor(aU)) * float(pu), y = (aV - std::floor(aV)) * float(pv);
    const int x0 = int(x), y0 = int(y);
    const float fx = x - float(x0), fy = y - float(y0);
    // Smoothstep weights have zero slope at the cell borders, so the lattice does not show as
    // creases; 0.6 becomes 0.648.
    const float sx = fx * fx * (3.f - 2.f * fx), sy = fy * fy * (3.f - 2.f * fy);
    // The modulo makes the last cell's far corner the first column again (4 % 4 = 0), which is
    // what makes the noise tile.
    auto corner = [&](int aX, int aY)
    { return float(HashLattice(aX % pu, aY % pv, aSeed) & 0xffffu) / 65535.f; };
    const float a = corner(x0, y0), b = corner(x0 + 1, y0), c = corner(x0, y0 + 1),
                d = corner(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

std::shared_ptr<Texture2D> Wood(int aSize, std::uint32_t aSeed)
{
    const int size = PowerOfTwo(aSize);
    auto t = std::make_shared<Texture2D>(size, size, TextureFormat::RGB24);
    const Color dark(0.44f, 0.31f, 0.21f), light(0.82f, 0.66f, 0.50f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            const float h = WoodHeight(u, v, aSeed);
            // A touch of warmth in the light wood, so it does not read as grey.
            Color c = Color::Lerp(dark, light, h);
            // The boost grows with height: red is scaled by 1.02 in the darkest wood and by 1.07
            // in the lightest, where 0.82 becomes about 0.88.
            c.r = std::min(1.f, c.r * (1.02f + 0.05f * h));
            t->SetPixel(x, y, c);
        }
    t->SetName("Wood");
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> WoodNormal(int aSize, std::uint32_t aSeed)
{
    return NormalMap(aSize, WoodHeight, aSeed, 2.f, "WoodNormal");
}

std::shared_ptr<Texture2D> BrushedMetal(int aSize, std::uint32_t aSeed)
{
    const int size = PowerOfTwo(aSize);
    auto t = std::make_shared<Texture2D>(size, size, TextureFormat::RGB24);
    const Color dark(0.56f, 0.59f, 0.64f), light(0.80f, 0.83f, 0.87f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            t->SetPixel(x, y, Color::Lerp(dark, light, MetalHeight(u, v, aSeed)));
        }
    t->SetName("BrushedMetal");
    t->Apply();
    return t;
}

std::shared_ptr<Texture2D> BrushedMetalNormal(int aSize, std::uint32_t aSeed)
{
    return NormalMap(aSize, MetalHeight, aSeed, 1.f, "BrushedMetalNormal");
}
} // namespace Anvil::ProceduralTextures
