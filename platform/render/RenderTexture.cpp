/*
 * Builds render textures with clamped sizes and sample counts, and keeps the current read target
 * in the engine context. SetActive stores the pointer together with a life watch, and Active
 * consults that watch before handing the pointer out.
 */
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

// Sizes below 1 become 1, and a Depth texture is held at one sample whatever is asked, as in
// SetAntiAliasing.
RenderTexture::RenderTexture(int aWidth, int aHeight, int aDepthBits, RenderTextureFormat aFormat,
                             int aAntiAliasing)
    : Texture(std::max(aWidth, 1), std::max(aHeight, 1)), _depthBits(aDepthBits), _format(aFormat),
      _antiAliasing(aFormat == RenderTextureFormat::Depth ? 1 : ValidSamples(aAntiAliasing))
{
    SetWrapMode(WrapMode::Clamp);
}

int RenderTexture::ValidSamples(int aSamples)
{
    // The tests run from the largest down, so 7 yields 4, and zero or negative counts yield 1.
    if (aSamples >= 8) return 8;
    if (aSamples >= 4) return 4;
    if (aSamples >= 2) return 2;
    return 1;
}

void RenderTexture::SetAntiAliasing(int aSamples)
{
    const int samples = _format == RenderTextureFormat::Depth ? 1 : ValidSamples(aSamples);
    if (samples == _antiAliasing) return;
    _antiAliasing = samples;
    Touch();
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
