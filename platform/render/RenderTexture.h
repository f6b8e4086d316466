#pragma once
// A texture the GPU renders into: a camera's target, a pass's intermediate,
// the key light's shadow map, a paint canvas.
//
// Its pixels live with the backend. Formats: Color32 (8-bit RGBA), ColorHalf
// (16-bit float RGBA, for pictures brighter than white) and Depth (a depth
// texture that shaders sample with comparison: shadow maps). AntiAliasing()
// above 1 renders into a multisampled buffer that the backend resolves into
// the texture the first time it is sampled or read after drawing, so callers
// never resolve by hand. Texture2D::ReadPixels copies the pixels back while
// it is the active render target; Active() is a plain global that the
// caller sets and restores around reads (main thread only).
#include "platform/render/Texture.h"

namespace Anvil
{
enum class RenderTextureFormat
{
    Color32,
    ColorHalf,
    Depth,
};

class RenderTexture : public Texture
{
  public:
    RenderTexture(int aWidth, int aHeight, int aDepthBits = 24,
                  RenderTextureFormat aFormat = RenderTextureFormat::Color32, int aAntiAliasing = 1);

    [[nodiscard]] bool IsRenderTexture() const override { return true; }
    [[nodiscard]] int DepthBits() const { return _depthBits; }
    [[nodiscard]] RenderTextureFormat Format() const { return _format; }
    // Samples per pixel: 1, 2, 4 or 8 (other counts are rounded down to one of these).
    [[nodiscard]] int AntiAliasing() const { return _antiAliasing; }
    void SetAntiAliasing(int aSamples);
    void Resize(int aWidth, int aHeight) { SetSize(aWidth, aHeight); }

    // The render target ReadPixels reads from; nullptr is the screen.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* aTexture);

    // aSamples rounded down to 1, 2, 4 or 8.
    [[nodiscard]] static int ValidSamples(int aSamples);

  private:
    int _depthBits;
    RenderTextureFormat _format;
    int _antiAliasing;
};
} // namespace Anvil
