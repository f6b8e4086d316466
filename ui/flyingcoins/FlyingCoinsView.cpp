/*
 * Registers the overlay's designer fields and resolves the panel that coins are placed under.
 */
#include "ui/flyingcoins/FlyingCoinsView.h"

#include "platform/scene/Transform.h"
#include "platform/ui/UIPanel.h"

namespace Kiln
{
using namespace Anvil;

void FlyingCoinsView::CoinItem::Reflect(TypeBuilder<CoinItem>& aType)
{
    // The data key is "template", a reserved word in C++, hence the member's trailing underscore;
    // renaming the key would disconnect existing designer data.
    aType.Field("template", &CoinItem::template_).Field("quantity", &CoinItem::quantity);
}

Transform* FlyingCoinsView::Container() const
{
    UIPanel* panel = coinsContainerRef.Get();
    return panel ? &panel->GetTransform() : nullptr;
}

void FlyingCoinsView::Reflect(TypeBuilder<FlyingCoinsView>& aType)
{
    aType.Base<UIElement>()
        .Field("coins", &FlyingCoinsView::coins)
        .Field("coinsContainerRef", &FlyingCoinsView::coinsContainerRef);
}
} // namespace Kiln
