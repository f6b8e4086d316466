#include "platform/render/NullBackend.h"

#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Anvil
{

NullBackend::Image& NullBackend::ImageOf(const RenderTexture* aTarget)
{
    Image& image = aTarget ? _targets[aTarget->Id()] : _screen;
    const int w = TargetWidth(aTarget), h = TargetHeight(aTarget);
    if (aTarget) image.watch = aTarget->Watch();
    if (image.width != w || image.height != h)
    {
        image.width = w;
        image.height = h;
        image.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
        image.isUniform = true;
        image.uniform = 0;
    }
    return image;
}

void NullBackend::OnRenderView(const CameraData& aCamera, const Lighting&, std::span<const DrawItem* const>)
{
    if (aCamera.clearFlags != ClearFlags::SolidColor) return;
    Image& image = ImageOf(aCamera.target);
    const RectInt r = ViewportPixels(aCamera);
    const Color c = aCamera.clearColor;
    const std::uint8_t px[4] = {static_cast<std::uint8_t>(std::lround(Math::Clamp01(c.r) * 255.f)),
                                static_cast<std::uint8_t>(std::lround(Math::Clamp01(c.g) * 255.f)),
                                static_cast<std::uint8_t>(std::lround(Math::Clamp01(c.b) * 255.f)),
                                static_cast<std::uint8_t>(std::lround(Math::Clamp01(c.a) * 255.f))};
    // A headless game clears the whole screen every frame; the same colour again is no work.
    std::uint32_t packed = 0;
    std::memcpy(&packed, px, 4);
    const bool whole = r.x <= 0 && r.y <= 0 && r.x + r.width >= image.width && r.y + r.height >= image.height;
    if (whole && image.isUniform && image.uniform == packed) return;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            std::copy_n(px, 4, &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4]);
    image.isUniform = whole;
    image.uniform = packed;
}

void NullBackend::OnEndFrame()
{
    std::erase_if(_targets, [](const auto& aEntry) { return !aEntry.second.watch.Alive(); });
}

bool NullBackend::ReadPixels(const RenderTexture* aSource, const RectInt& aRect,
                             std::vector<std::uint8_t>& aRGBA)
{
    if (aRect.width <= 0 || aRect.height <= 0) return false;
    Image& image = ImageOf(aSource);
    aRGBA.assign(static_cast<std::size_t>(aRect.width) * static_cast<std::size_t>(aRect.height) * 4, 0);
    for (int y = 0; y < aRect.height; ++y)
        for (int x = 0; x < aRect.width; ++x)
        {
            const int sx = aRect.x + x, sy = aRect.y + y;
            if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
            std::copy_n(&image.rgba[(static_cast<std::size_t>(sy) * image.width + sx) * 4], 4,
                        &aRGBA[(static_cast<std::size_t>(y) * aRect.width + x) * 4]);
        }
    return true;
}

void NullBackend::Blit(const Texture2D& aSource, RenderTexture& aTarget)
{
    Image& image = ImageOf(&aTarget);
    if (aSource.Width() == 0 || aSource.Height() == 0) return;
    image.isUniform = false;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const int sx = x * aSource.Width() / image.width, sy = y * aSource.Height() / image.height;
            std::copy_n(&aSource.Pixels()[(static_cast<std::size_t>(sy) * aSource.Width() + sx) * 4], 4,
                        &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4]);
        }
}
} // namespace Anvil
