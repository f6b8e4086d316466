#pragma once
// The slide shared by the in-game widgets (cash bar, level progress, buttons
// bar): in, the widget's object is activated and its container slides down
// from (0, 60, 0) to its place while fading in (0.25 s, OutSine); out, it
// slides up and fades (0.25 s, InSine) and the object is deactivated when the
// fade ends. Each call kills the running tween of the same role first.
#include "platform/tween/Tween.h"

namespace Anvil
{
class UIWidget;
}

namespace Kiln
{
class UIElement;

namespace WidgetSlide
{
void In(UIElement& aWidget, Anvil::UIWidget* aContainer, Anvil::Tween& aPosition, Anvil::Tween& aAlpha);
void Out(UIElement& aWidget, Anvil::UIWidget* aContainer, Anvil::Tween& aPosition, Anvil::Tween& aAlpha);
} // namespace WidgetSlide
} // namespace Kiln
