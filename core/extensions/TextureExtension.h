#pragma once
// Works with any texture that reports Width() and Height() (Anvil::Texture
// and its kinds), so the framework does not depend on the render module.
#include "platform/base/Math.h"

namespace Loom
{
template <typename T>
concept LoomSizedTexture = requires(const T& t)
{
    {
        t.Width()
        } -> std::convertible_to<float>;
    {
        t.Height()
        } -> std::convertible_to<float>;
};

class TextureExtension
{
  public:
    // The rectangle at (aX, aY) with the texture's size times aScale.
    template <LoomSizedTexture T>
    [[nodiscard]] static Anvil::Rect GetRect(const T& aTexture, float aX = 0.f, float aY = 0.f,
                                             float aScale = 1.f)
    {
        return {aX, aY, static_cast<float>(aTexture.Width()) * aScale,
                static_cast<float>(aTexture.Height()) * aScale};
    }
};
} // namespace Loom
