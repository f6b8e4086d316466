#pragma once
// Textures drawn in code at start: the workshop's materials.
//
// Wood is warm brown with growth rings and fine grain running along u;
// brushed metal is cool grey with long streaks along u. Both tile (their
// noise repeats at the texture's edges) so materials can repeat them, and
// both come with a tangent-space normal map of the same relief for materials
// lit per pixel. The same seed draws the same pixels on every machine; the
// game's random source is not touched. TextureLibrary serves them as
// "builtin:wood", "builtin:woodNormal", "builtin:metal", "builtin:metalNormal".
#include "platform/render/Texture2D.h"

#include <cstdint>
#include <memory>

namespace Anvil::ProceduralTextures
{
// aSize is rounded up to a power of two (at least 16).
std::shared_ptr<Texture2D> Wood(int aSize = 256, std::uint32_t aSeed = 7);
std::shared_ptr<Texture2D> WoodNormal(int aSize = 256, std::uint32_t aSeed = 7);
std::shared_ptr<Texture2D> BrushedMetal(int aSize = 256, std::uint32_t aSeed = 11);
std::shared_ptr<Texture2D> BrushedMetalNormal(int aSize = 256, std::uint32_t aSeed = 11);

// Tileable value noise in 0..1 with aPeriod lattice cells across the unit square (for tests
// and for drawing further textures).
float TileNoise(float aU, float aV, int aPeriodU, int aPeriodV, std::uint32_t aSeed);
} // namespace Anvil::ProceduralTextures
