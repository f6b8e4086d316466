#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace Anvil
{
namespace
{
RenderTexture* gActive = nullptr;
LifeWatch gActiveWatch;
} // namespace

RenderTexture::RenderTexture(int aWidth, int aHeight, int aDepthBits)
    : Texture(std::max(aWidth, 1), std::max(aHeight, 1)), _depthBits(aDepthBits)
{
    SetWrapMode(WrapMode::Clamp);
}

RenderTexture* RenderTexture::Active()
{
    // A destroyed target reads as the screen rather than dangling.
    return gActiveWatch.Alive() ? gActive : nullptr;
}

void RenderTexture::SetActive(RenderTexture* aTexture)
{
    gActive = aTexture;
    gActiveWatch = aTexture ? aTexture->Watch() : LifeWatch{};
}
} // namespace Anvil
