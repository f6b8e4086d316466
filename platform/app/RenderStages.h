#pragma once
// RenderStages: what the application adds to the frame loop for pictures and animation.
//
// The render module's RenderSystem (Animators and Render stages; headless it draws through the null
// backend) and the UI kit's layout with its overlay of screen-space roots after the 3D cameras. With a
// display, also a clear of the screen ahead of the cameras when no camera clears it, so a scene without
// a camera, or with only UI, never shows the last frame's pixels. Installing is idempotent with the
// modules' own Install calls. Install once per run after the display opened; Uninstall before the
// stages are cleared. Main thread only.
#include "platform/base/Math.h"

namespace Anvil
{
class RenderBackend;

class RenderStages
{
  public:
    static void Install(bool aDraws);
    static void Uninstall();
    [[nodiscard]] static bool Installed();

    // Colour the screen starts a frame with when no camera clears it.
    static constexpr Color ScreenClearColor{0.f, 0.f, 0.f, 1.f};
    // Whether some enabled camera clears the whole screen with a colour this frame.
    [[nodiscard]] static bool CamerasClearTheScreen();
    // A backend frame that only clears the screen to ScreenClearColor.
    static void ClearScreen(RenderBackend& aBackend, int aWidth, int aHeight);
};
} // namespace Anvil
