#pragma once
// The size of the screen (window drawable or offscreen surface) in pixels.
// The display sets it when it opens and on every resize; headless runs keep
// the portrait default. Cameras convert screen points against it.
namespace Anvil
{
class Screen
{
  public:
    static constexpr int DefaultWidth = 414;
    static constexpr int DefaultHeight = 896;

    [[nodiscard]] static int Width();
    [[nodiscard]] static int Height();
    static void SetSize(int aWidth, int aHeight);
};
} // namespace Anvil
