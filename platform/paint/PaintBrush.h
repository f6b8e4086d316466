#pragma once
// PaintBrush: what one stamp of paint looks like, and the falloff both
// stamping paths (GPU and CPU) share, so a canvas looks the same painted
// either way.
//
// Sizes are in texture space: `size` is the stamp's diameter as a fraction of
// the canvas width (0.05 is 51 texels on a 1024 canvas), `spacing` the gap
// between two stamps of a stroke as a fraction of that diameter. Inside
// `hardness` x radius a stamp covers fully; from there to the rim the cover
// falls off smoothly to 0. The colour's alpha is the stamp's opacity.
#include "platform/base/Math.h"

#include <array>
#include <cstdint>

namespace Anvil
{
struct PaintBrush
{
    static constexpr float MinSize = 1e-4f;
    static constexpr float MinSpacing = 0.02f; // a smaller gap would stamp the same texels over and over

    float size = 0.05f;
    Color color{0.85f, 0.2f, 0.15f, 1.f};
    float hardness = 0.7f;
    float spacing = 0.25f;

    // Cover at aT = distance from the centre / radius: 1 inside the hard core, 0 from the rim on.
    [[nodiscard]] static float Falloff(float aT, float aHardness);
    // Distance between stamp centres in texture units, never below MinSpacing of the size.
    [[nodiscard]] float StampGap() const;
    // The brush with every value brought into its range (non-finite values take the defaults).
    [[nodiscard]] PaintBrush Sanitized() const;
};

// Falloff by squared relative distance, for the CPU stamp's inner loop: no
// square root per texel. Cover is in 1/256 steps (0..256).
struct FalloffTable
{
    static constexpr int Size = 1024;

    std::array<std::uint16_t, Size + 1> cover{};
    float hardness = -1.f;

    // The table for aHardness, rebuilt only when the hardness changes.
    void Build(float aHardness);
    [[nodiscard]] std::uint16_t At(float aSquaredT) const
    {
        const int i = static_cast<int>(aSquaredT * static_cast<float>(Size));
        return cover[static_cast<std::size_t>(i < 0 ? 0 : (i > Size ? Size : i))];
    }
};
} // namespace Anvil
