#pragma once
// UIRoot: the top of the screen-space UI. Its children are laid out in
// virtual pixels: the active height is manualHeight (1792 by default) and the
// virtual width follows the screen's aspect, so a layout designed for a
// 828x1792 portrait screen scales to any window. With a manualWidth set (828
// for that design), a screen narrower than the design (9:20 and up) grows the
// active height instead, so the design's whole width stays on the screen; 0
// (the default) keeps the height fixed, as the game's resize handler expects.
// Its rectangle (for anchors) is the whole virtual screen, centred on the
// root.
#include "platform/base/Event.h"
#include "platform/ui/UIPanel.h"

namespace Anvil
{
class UIRoot : public UIPanel
{
  public:
    int manualHeight = 1792;
    int manualWidth = 0;

    // The virtual height the screen shows: manualHeight, or more where the screen is narrower
    // than the design.
    [[nodiscard]] float ActiveHeight() const;
    // Screen size in pixels the root adapts to (the input state's size by default).
    [[nodiscard]] Vector2 ScreenSize() const;
    // Virtual width and height of the screen in UI units.
    [[nodiscard]] Vector2 VirtualSize() const;
    // UI units per screen pixel.
    [[nodiscard]] float PixelSizeAdjustment() const;
    // Screen pixel (origin bottom left) to the root's local space, and back.
    [[nodiscard]] Vector2 ScreenToLocal(Vector2 aScreen) const;
    [[nodiscard]] Vector2 LocalToScreen(Vector2 aLocal) const;

    // Raised when the virtual size changes (checked once per frame by the UI system).
    Event<Vector2> EventResize;
    void CheckResize();

    [[nodiscard]] static UIRoot* First();
    static void Reflect(TypeBuilder<UIRoot>& aType);

  private:
    Vector2 _lastSize{0, 0};
};
} // namespace Anvil
