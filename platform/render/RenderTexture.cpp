#include "platform/render/RenderTexture.h"

#include "platform/base/Context.h"

#include <algorithm>

namespace Anvil
{
namespace
{
struct ActiveTargetState
{
    RenderTexture* target = nullptr;
    LifeWatch watch;
};
ActiveTargetState& ActiveTarget()
{
    return Context::Current().Get<ActiveTargetState>();
}
} // namespace

RenderTexture::RenderTexture(int aWidth, int aHeight, int aDepthBits)
    : Texture(std::max(aWidth, 1), std::max(aHeight, 1)), _depthBits(aDepthBits)
{
    SetWrapMode(WrapMode::Clamp);
}

RenderTexture* RenderTexture::Active()
{
    // A destroyed target reads as the screen rather than dangling.
    const ActiveTargetState& s = ActiveTarget();
    return s.watch.Alive() ? s.target : nullptr;
}

void RenderTexture::SetActive(RenderTexture* aTexture)
{
    ActiveTargetState& s = ActiveTarget();
    s.target = aTexture;
    s.watch = aTexture ? aTexture->Watch() : LifeWatch{};
}
} // namespace Anvil
