#pragma once
// A texture the GPU renders into: a camera's target, a paint canvas.
//
// Its pixels live with the backend; Texture2D::ReadPixels copies them back
// while it is the active render target. Active() is a plain global that the
// caller sets and restores around reads (main thread only).
#include "platform/render/Texture.h"

namespace Anvil
{
class RenderTexture : public Texture
{
  public:
    RenderTexture(int aWidth, int aHeight, int aDepthBits = 24);

    [[nodiscard]] bool IsRenderTexture() const override { return true; }
    [[nodiscard]] int DepthBits() const { return _depthBits; }
    void Resize(int aWidth, int aHeight) { SetSize(aWidth, aHeight); }

    // The render target ReadPixels reads from; nullptr is the screen.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* aTexture);

  private:
    int _depthBits;
};
} // namespace Anvil
