#pragma once
// UILabelExtension: the widget tweens of UIWidgetExtension for labels (alpha,
// local position, local scale; see UIWidgetExtension.h).
#include "platform/ui/UILabel.h"
#include "ui/extensions/UIWidgetExtension.h"

namespace Kiln
{
class UILabelExtension : public TypedWidgetExtension<Anvil::UILabel>
{
};
} // namespace Kiln
