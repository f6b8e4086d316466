#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace Anvil
{
namespace
{
RenderTexture* gActiveTarget = nullptr;
LifeWatch gActiveTargetWatch;
} // namespace

RenderTexture::RenderTexture(int aWidth, int aHeight, int aDepthBits)
    : Texture(std::max(aWidth, 1), std::max(aHeight, 1)), _depthBits(aDepthBits)
{
    SetWrapMode(WrapMode::Clamp);
}

RenderTexture* RenderTexture::Active()
{
    // A destroyed target reads as the screen rather than dangling.
    return gActiveTargetWatch.Alive() ? gActiveTarget : nullptr;
}

void RenderTexture::SetActive(RenderTexture* aTexture)
{
    gActiveTarget = aTexture;
    gActiveTargetWatch = aTexture ? aTexture->Watch() : LifeWatch{};
}
} // namespace Anvil
