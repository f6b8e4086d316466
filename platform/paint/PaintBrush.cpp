/*
 * Computes the cover curve of a stamp, the gap between stamps and the brush limits, and tabulates
 * the curve by squared distance for CPU stamping.
 */
#include "platform/paint/PaintBrush.h"

#include <algorithm>
#include <cmath>

namespace Anvil
{
float PaintBrush::Falloff(float aT, float aHardness)
{
    if (!(aT < 1.f)) return 0.f;
    const float h = std::clamp(aHardness, 0.f, 1.f);
    if (aT <= h) return 1.f;
    // The first test has already returned for aT of 1 or more, so h is below 1 here and the
    // division is defined. With hardness 0.5, aT 0.75 gives x = 0.5 and a cover of 0.5.
    const float x = (aT - h) / (1.f - h);
    return 1.f - x * x * (3.f - 2.f * x);
}

float PaintBrush::StampGap() const
{
    return std::max(size, MinSize) * std::max(spacing, MinSpacing);
}

PaintBrush PaintBrush::Sanitized() const
{
    const PaintBrush defaults;
    PaintBrush b = *this;
    auto fix = [](float aValue, float aDefault, float aMin, float aMax)
    { return std::isfinite(aValue) ? std::clamp(aValue, aMin, aMax) : aDefault; };
    b.size = fix(size, defaults.size, MinSize, 4.f);
    b.hardness = fix(hardness, defaults.hardness, 0.f, 1.f);
    b.spacing = fix(spacing, defaults.spacing, MinSpacing, 8.f);
    b.color = {fix(color.r, 0.f, 0.f, 1.f), fix(color.g, 0.f, 0.f, 1.f), fix(color.b, 0.f, 0.f, 1.f),
               fix(color.a, 1.f, 0.f, 1.f)};
    return b;
}

void FalloffTable::Build(float aHardness)
{
    if (aHardness == hardness) return;
    hardness = aHardness;
    for (int i = 0; i <= Size; ++i)
    {
        // Entry i stands for a squared distance of i / 1024, so entry 256 holds the cover at half
        // the radius.
        const float t = std::sqrt(static_cast<float>(i) / static_cast<float>(Size));
        cover[static_cast<std::size_t>(i)] =
            static_cast<std::uint16_t>(std::lround(PaintBrush::Falloff(t, aHardness) * 256.f));
    }
}
} // namespace Anvil
