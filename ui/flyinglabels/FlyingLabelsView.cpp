/*
 * Binds the designer data keys to the view's label list and to the template, kind and quantity of
 * each entry in it.
 */
#include "ui/flyinglabels/FlyingLabelsView.h"

namespace Kiln
{
using namespace Anvil;

void FlyingLabelsView::LabelItem::Reflect(TypeBuilder<LabelItem>& aType)
{
    aType.Field("template", &LabelItem::template_)
        .Field("kind", &LabelItem::kind)
        .Field("quantity", &LabelItem::quantity);
}

void FlyingLabelsView::Reflect(TypeBuilder<FlyingLabelsView>& aType)
{
    aType.Base<UIElement>().Field("labels", &FlyingLabelsView::labels);
}
} // namespace Kiln
