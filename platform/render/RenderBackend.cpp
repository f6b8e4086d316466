/*
 * Implements the part of a frame that every backend shares: it keeps the counters, turns
 * normalised viewports into pixels, and hands the work to the On... hooks of the derived class.
 * Render collects a sorted item list and passes it on to RenderView. The active backend is held
 * per Context.
 */
#include "platform/render/RenderBackend.h"

#include "platform/base/Context.h"

#include "platform/render/Mesh.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderTexture.h"

#include <cmath>

namespace Anvil
{
namespace
{
struct BackendState
{
    RenderBackend* active = nullptr;
    // Held by value, so Active() has something to return before any backend is installed and after
    // SetActive(nullptr).
    NullBackend builtInNull;
};
BackendState& BackendGlobals()
{
    return Context::Current().Get<BackendState>();
}
} // namespace

RenderBackend& RenderBackend::Active()
{
    BackendState& s = BackendGlobals();
    return s.active ? *s.active : s.builtInNull;
}

void RenderBackend::SetActive(RenderBackend* aBackend)
{
    BackendGlobals().active = aBackend;
}

void RenderBackend::BeginFrame(int aScreenWidth, int aScreenHeight)
{
    _screenWidth = std::max(aScreenWidth, 0);
    _screenHeight = std::max(aScreenHeight, 0);
    // Counters add up over frames until ResetStats().
    ++_stats.frames;
    OnBeginFrame();
}

void RenderBackend::RenderView(const CameraData& aCamera, const Lighting& aLighting,
                               std::span<const DrawItem* const> aItems)
{
    ++_stats.views;
    for (const DrawItem* item : aItems)
    {
        ++_stats.drawCalls;
        // Every item needs a mesh, as it is dereferenced here without a check.
        _stats.triangles += item->mesh->TriangleCount();
    }
    OnRenderView(aCamera, aLighting, aItems);
}

void RenderBackend::Render(const CameraData& aCamera, const Lighting& aLighting, const DrawList& aList)
{
    aList.Collect(aCamera, _scratch);
    RenderView(aCamera, aLighting, _scratch);
}

void RenderBackend::Blit(const Texture* aSource, RenderTexture* aTarget, const Material* aMaterial,
                         const Rect& aViewport)
{
    const RectInt pixels = ViewportPixels(aTarget, aViewport);
    // An empty rectangle is dropped before it is counted, so passes counts those that reach the
    // backend.
    if (pixels.width <= 0 || pixels.height <= 0) return;
    ++_stats.passes;
    OnBlit(aSource, aTarget, aMaterial, pixels);
}

void RenderBackend::Blit(const Texture2D& aSource, RenderTexture& aTarget)
{
    // Passing pointers selects the other overload, whose defaults mean a plain copy over the whole
    // target.
    Blit(&aSource, &aTarget);
}

void RenderBackend::EndFrame()
{
    OnEndFrame();
}

int RenderBackend::TargetWidth(const RenderTexture* aTarget) const
{
    return aTarget ? aTarget->Width() : _screenWidth;
}

int RenderBackend::TargetHeight(const RenderTexture* aTarget) const
{
    return aTarget ? aTarget->Height() : _screenHeight;
}

RectInt RenderBackend::ViewportPixels(const CameraData& aCamera) const
{
    return ViewportPixels(aCamera.target, aCamera.viewport);
}

RectInt RenderBackend::ViewportPixels(const RenderTexture* aTarget, const Rect& aViewport) const
{
    // Rounds the edges, not the width, so that neighbouring viewports meet without gap or overlap:
    // on a target 5 pixels wide, the halves become 0..3 and 3..5, whereas two rounded widths would
    // add up to 6.
    const float w = float(TargetWidth(aTarget)), h = float(TargetHeight(aTarget));
    const int x0 = int(std::lround(Math::Clamp01(aViewport.x) * w));
    const int y0 = int(std::lround(Math::Clamp01(aViewport.y) * h));
    const int x1 = int(std::lround(Math::Clamp01(aViewport.x + aViewport.width) * w));
    const int y1 = int(std::lround(Math::Clamp01(aViewport.y + aViewport.height) * h));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}
} // namespace Anvil
