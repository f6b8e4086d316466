#pragma once
// UISpriteExtension: the widget tweens of UIWidgetExtension for sprites (alpha,
// local position, local scale; see UIWidgetExtension.h).
#include "platform/ui/UISprite.h"
#include "ui/extensions/UIWidgetExtension.h"

namespace Kiln
{
class UISpriteExtension : public TypedWidgetExtension<Anvil::UISprite>
{
};
} // namespace Kiln
