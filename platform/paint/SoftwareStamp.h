#pragma once
// The CPU stamp: one soft disc of paint blended into RGBA bytes. This is how
// canvases paint when no GPU draws (headless runs, tests, bots), and it blends
// exactly as the GPU stamp does: colour over the texel by cover x opacity,
// alpha accumulating towards 1.
#include "platform/base/Math.h"
#include "platform/paint/PaintBrush.h"

#include <cstdint>
#include <span>

namespace Anvil
{
struct StampImage
{
    std::span<std::uint8_t> rgba; // rows bottom-up, width * height * 4 bytes
    int width = 0;
    int height = 0;
};

// Blends a disc centred at aCentre (texels, from the bottom-left corner of
// the image; texel (x, y) has its centre at (x + 0.5, y + 0.5)) of aRadius
// texels. Texels outside the image are left alone. Returns how many texels
// the disc covered.
int StampDisc(StampImage aImage, Vector2 aCentre, float aRadius, const Color& aColor,
              const FalloffTable& aFalloff);
} // namespace Anvil
