#pragma once
// Where the screens put their strips: a top strip rests with its top edge 10
// units above the view's top edge, a bottom strip with its bottom edge 20
// units above the view's bottom edge (the view itself reaches 10 units past
// the screen on every side); hidden, a strip waits just beyond its edge.
// The view's own height decides, not the resize event's numbers, so a view
// re-places its strips on every resize and once when it wakes.
#include "platform/base/Event.h"
#include "platform/base/Math.h"

#include <functional>

namespace Anvil
{
class UIWidget;
}

namespace Kiln
{
class ResizeScreenHandler;
class UIElement;

namespace StripPlacement
{
[[nodiscard]] Anvil::Vector3 TopShown(UIElement& aView, const Anvil::UIWidget* aStrip);
[[nodiscard]] Anvil::Vector3 TopHidden(UIElement& aView, const Anvil::UIWidget* aStrip);
[[nodiscard]] Anvil::Vector3 BottomShown(UIElement& aView, const Anvil::UIWidget* aStrip);
[[nodiscard]] Anvil::Vector3 BottomHidden(UIElement& aView, const Anvil::UIWidget* aStrip);
void PlaceTop(UIElement& aView, Anvil::UIWidget* aStrip);
void PlaceBottom(UIElement& aView, Anvil::UIWidget* aStrip);

// Subscribes aUpdate to aHandler's resize event for as long as aView lives and calls it once now
// with the handler's size (the reference size when there is no handler, which is asserted).
void Follow(UIElement& aView, ResizeScreenHandler* aHandler,
            std::function<void(Anvil::Vector2, float)> aUpdate);
} // namespace StripPlacement
} // namespace Kiln
