#include "platform/paint/SoftwareStamp.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace Anvil
{
namespace
{
std::uint32_t ToByte(float aValue)
{
    return static_cast<std::uint32_t>(std::lround(std::clamp(aValue, 0.f, 1.f) * 255.f));
}
} // namespace

int StampDisc(StampImage aImage, Vector2 aCentre, float aRadius, const Color& aColor,
              const FalloffTable& aFalloff)
{
    if (!(aRadius > 0.f) || !std::isfinite(aCentre.x) || !std::isfinite(aCentre.y) || aImage.width <= 0 ||
        aImage.height <= 0 ||
        aImage.rgba.size() <
            static_cast<std::size_t>(aImage.width) * static_cast<std::size_t>(aImage.height) * 4)
        return 0;
    const std::uint32_t opacity = ToByte(aColor.a) + (aColor.a >= 1.f ? 1u : 0u); // 0..256
    if (opacity == 0) return 0;
    // RGBA bytes as one little-endian word: red and blue in the low lanes, green and alpha (255) above.
    static_assert(std::endian::native == std::endian::little, "the lanes below assume little-endian words");
    constexpr std::uint32_t kLowLanes = 0x00FF00FFu;
    const std::uint32_t srcRB = ToByte(aColor.r) | (ToByte(aColor.b) << 16);
    const std::uint32_t srcAG = ToByte(aColor.g) | (255u << 16);
    const float r2 = aRadius * aRadius;
    const float invR2 = 1.f / r2;
    const int y0 = std::max(0, static_cast<int>(std::floor(aCentre.y - aRadius)));
    const int y1 = std::min(aImage.height - 1, static_cast<int>(std::ceil(aCentre.y + aRadius)));
    int covered = 0;
    for (int y = y0; y <= y1; ++y)
    {
        const float dy = static_cast<float>(y) + 0.5f - aCentre.y;
        const float dy2 = dy * dy;
        if (dy2 >= r2) continue;
        // The row's span inside the disc: texel centres with dx^2 < r^2 - dy^2.
        const float half = std::sqrt(r2 - dy2);
        const int x0 = std::max(0, static_cast<int>(std::ceil(aCentre.x - half - 0.5f)));
        const int x1 = std::min(aImage.width - 1, static_cast<int>(std::floor(aCentre.x + half - 0.5f)));
        if (x1 < x0) continue;
        std::uint8_t* p = aImage.rgba.data() + (static_cast<std::size_t>(y) * aImage.width + x0) * 4;
        // Squared relative distance walks along the row by differences: (dx + 1)^2 = dx^2 + 2 dx + 1.
        const float dx0 = static_cast<float>(x0) + 0.5f - aCentre.x;
        float d2 = (dx0 * dx0 + dy2) * invR2 * FalloffTable::Size;
        float step = (2.f * dx0 + 1.f) * invR2 * FalloffTable::Size;
        const float stepGrowth = 2.f * invR2 * FalloffTable::Size;
        for (int x = x0; x <= x1; ++x, p += 4, d2 += step, step += stepGrowth)
        {
            // Inside the span d2 stays under Size but for rounding at the rim, which the table's last entry
            // takes.
            const int index = std::min(static_cast<int>(d2), FalloffTable::Size);
            const std::uint32_t a =
                (aFalloff.cover[static_cast<std::size_t>(index < 0 ? 0 : index)] * opacity) >> 8;
            if (a == 0) continue;
            // Two channels a multiply: red and blue, then green and alpha (towards 255), in 16-bit lanes.
            const std::uint32_t keep = 256 - a;
            std::uint32_t d;
            std::memcpy(&d, p, 4);
            const std::uint32_t rb = (((d & kLowLanes) * keep + srcRB * a) >> 8) & kLowLanes;
            const std::uint32_t ag = (((d >> 8) & kLowLanes) * keep + srcAG * a) & ~kLowLanes;
            d = rb | ag;
            std::memcpy(p, &d, 4);
            ++covered;
        }
    }
    return covered;
}
} // namespace Anvil
