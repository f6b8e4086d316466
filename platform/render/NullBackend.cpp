/*
 * Imitates the effect of clears and blits on render targets in plain CPU memory, four bytes a
 * pixel. Clears, blits and readback fetch their image through ImageOf(), which creates or resizes
 * it on demand, so no set-up call is needed. The isUniform flag is shared between them: it lets a
 * repeated clear return at once, so code that writes pixels has to keep it true to the contents.
 * Images of targets that have died are dropped at the end of the frame.
 */
#include "platform/render/NullBackend.h"

#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Anvil
{

// A size change discards the old pixels and leaves transparent black, which is itself uniform, so
// the flag and packed colour are set to match. The reference survives later insertions into
// _targets because unordered_map does not move its elements; OnBlit() relies on that.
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
    if (aCamera.clearFlags != ClearFlags::SolidColor || aCamera.depthOnly) return;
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
    // Only a clear that covers the image may be skipped or mark it uniform; a part clear leaves
    // other pixels in place.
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
    // Zero-filled first, so the parts of aRect outside the image read as transparent black: a 4
    // pixel wide read at x = -1 has its first column zero.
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

void NullBackend::OnBlit(const Texture* aSource, RenderTexture* aTarget, const Material* aMaterial,
                         const RectInt& aPixels)
{
    if (!aSource && aMaterial) aSource = aMaterial->GetMainTexture().get();
    if (!aSource) return;
    // The source's pixels: a target's image, or a texture's own.
    const std::vector<std::uint8_t>* pixels = nullptr;
    int sw = 0, sh = 0;
    if (aSource->IsRenderTexture())
    {
        const Image& source = ImageOf(static_cast<const RenderTexture*>(aSource));
        pixels = &source.rgba;
        sw = source.width;
        sh = source.height;
    }
    else
    {
        const auto& t2d = static_cast<const Texture2D&>(*aSource);
        pixels = &t2d.Pixels();
        sw = t2d.Width();
        sh = t2d.Height();
    }
    // A target blitted onto itself would read pixels it has just overwritten.
    if (sw <= 0 || sh <= 0 || (aTarget && aTarget == aSource)) return;
    Image& image = ImageOf(aTarget);
    image.isUniform = false;
    for (int y = 0; y < aPixels.height; ++y)
        for (int x = 0; x < aPixels.width; ++x)
        {
            const int tx = aPixels.x + x, ty = aPixels.y + y;
            if (tx < 0 || ty < 0 || tx >= image.width || ty >= image.height) continue;
            // Nearest pixel, rounded down: stretching 4 source pixels over 8 maps x = 5 to 5 * 4 /
            // 8 = 2. x stays below the width, so sx stays below sw.
            const int sx = x * sw / aPixels.width, sy = y * sh / aPixels.height;
            std::copy_n(&(*pixels)[(static_cast<std::size_t>(sy) * sw + sx) * 4], 4,
                        &image.rgba[(static_cast<std::size_t>(ty) * image.width + tx) * 4]);
        }
}

} // namespace Anvil
