/*
 * Stores and displays the level number of a popup screen, and re-places its header strip whenever
 * the base class reports a resize.
 */
#include "ui/common/PopupScreenView.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "ui/common/StripPlacement.h"

#include <string>

namespace Kiln
{
void PopupScreenView::SetLevelValue(int aValue)
{
    _levelValue = aValue;
    if (Anvil::UILabel* label = lblLevel.Get()) label->SetText("level " + std::to_string(aValue));
}

void PopupScreenView::UpdateVisual(Anvil::Vector2, float)
{
    // Writes the resting position directly; both arguments stay unnamed because PlaceTop measures
    // the view's own widget.
    StripPlacement::PlaceTop(*this, top.Get());
}

void PopupScreenView::Reflect(Anvil::TypeBuilder<PopupScreenView>& aType)
{
    aType.Base<ResizingView>()
        .Field("top", &PopupScreenView::top)
        .Field("popup", &PopupScreenView::popup)
        .Field("background", &PopupScreenView::background)
        .Field("lblLevel", &PopupScreenView::lblLevel);
}
} // namespace Kiln
