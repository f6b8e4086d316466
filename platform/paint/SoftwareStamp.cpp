#include "platform/paint/SoftwareStamp.h"

#include <algorithm>
#include <cmath>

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
    const std::uint32_t src[3] = {ToByte(aColor.r), ToByte(aColor.g), ToByte(aColor.b)};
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
        float dx = static_cast<float>(x0) + 0.5f - aCentre.x;
        for (int x = x0; x <= x1; ++x, dx += 1.f, p += 4)
        {
            const std::uint32_t a = (aFalloff.At((dx * dx + dy2) * invR2) * opacity) >> 8; // 0..256
            if (a == 0) continue;
            for (int c = 0; c < 3; ++c)
            {
                const std::int32_t d = p[c];
                p[c] = static_cast<std::uint8_t>(
                    d + ((static_cast<std::int32_t>(src[c]) - d) * static_cast<std::int32_t>(a)) / 256);
            }
            p[3] = static_cast<std::uint8_t>(p[3] + ((255 - p[3]) * a) / 256);
            ++covered;
        }
    }
    return covered;
}
} // namespace Anvil
