/*
 * Recycles render textures across passes and frames by matching every creation parameter exactly.
 * An entry switches between in use and free, and its count of idle frames decides when it is
 * erased. Each texture sits behind a unique_ptr, so a reference handed out survives growth of the
 * entry vector.
 */
#include "platform/render/RenderTargetPool.h"

#include <algorithm>
#include <string>

namespace Anvil
{
RenderTexture& RenderTargetPool::Get(int aWidth, int aHeight, int aDepthBits, RenderTextureFormat aFormat,
                                     int aAntiAliasing)
{
    aWidth = std::max(aWidth, 1);
    aHeight = std::max(aHeight, 1);
    // Rounded before the search, because stored textures report rounded counts: a request for 6
    // samples looks for 4.
    const int samples = RenderTexture::ValidSamples(aAntiAliasing);
    for (Entry& e : _entries)
    {
        const RenderTexture& t = *e.texture;
        if (!e.inUse && t.Width() == aWidth && t.Height() == aHeight && t.DepthBits() == aDepthBits &&
            t.Format() == aFormat && t.AntiAliasing() == samples)
        {
            e.inUse = true;
            e.idleFrames = 0;
            return *e.texture;
        }
    }
    Entry& e = _entries.emplace_back();
    e.texture = std::make_unique<RenderTexture>(aWidth, aHeight, aDepthBits, aFormat, samples);
    e.texture->SetName("Temporary " + std::to_string(aWidth) + "x" + std::to_string(aHeight));
    e.inUse = true;
    return *e.texture;
}

void RenderTargetPool::Release(const RenderTexture& aTexture)
{
    for (Entry& e : _entries)
        if (e.texture.get() == &aTexture) e.inUse = false;
}

void RenderTargetPool::EndFrame()
{
    for (Entry& e : _entries)
    {
        if (e.inUse)
            e.idleFrames = 0;
        else
            ++e.idleFrames;
        e.inUse = false;
    }
    // KeepFrames is 8, so a target goes at the ninth EndFrame in a row that finds it free.
    std::erase_if(_entries, [](const Entry& aEntry) { return aEntry.idleFrames > KeepFrames; });
}

std::size_t RenderTargetPool::InUse() const
{
    return std::size_t(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.inUse; }));
}
} // namespace Anvil
