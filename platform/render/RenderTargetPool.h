#pragma once
// Temporary render targets for the passes of one frame.
//
// Get() hands out a free target of the asked size and kind (making one when
// none is free); Release() gives it back for the next pass; whatever is
// still out at EndFrame() comes back then. Targets unused for a few frames
// are dropped, and the backend frees their GPU copies with them. The render
// system owns one pool in its state; effects reach it through
// RenderSystem::GetTemporary / ReleaseTemporary. Main thread only.
#include "platform/render/RenderTexture.h"

#include <memory>
#include <vector>

namespace Anvil
{
class RenderTargetPool
{
  public:
    // Frames an unused target is kept.
    static constexpr int KeepFrames = 8;

    RenderTexture& Get(int aWidth, int aHeight, int aDepthBits = 0,
                       RenderTextureFormat aFormat = RenderTextureFormat::Color32, int aAntiAliasing = 1);
    void Release(const RenderTexture& aTexture);
    void EndFrame();
    void Clear() { _entries.clear(); }

    [[nodiscard]] std::size_t Size() const { return _entries.size(); }
    [[nodiscard]] std::size_t InUse() const;

  private:
    struct Entry
    {
        std::unique_ptr<RenderTexture> texture;
        bool inUse = false;
        int idleFrames = 0;
    };
    std::vector<Entry> _entries;
};
} // namespace Anvil
