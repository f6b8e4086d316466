/*
 * Computes resting and waiting positions for strips from half the view's height and half the
 * strip's, and moves strips there. The results are local positions with x and z at 0, so they suit
 * a strip pivoted at its centre under a parent centred in the view. Follow runs a callback now and
 * on later resizes.
 */
#include "ui/common/StripPlacement.h"

#include "core/log/L.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIWidget.h"
#include "shell/menu/UIElement.h"
#include "ui/resize/ResizeScreenHandler.h"

namespace Kiln::StripPlacement
{
using namespace Anvil;

namespace
{
float StripViewHeight(UIElement& aView)
{
    // A view without a widget counts as height 0.
    const UIWidget* w = aView.Widget();
    return w ? w->Height() : 0.f;
}

float StripHeight(const UIWidget* aStrip)
{
    return aStrip ? aStrip->Height() : 0.f;
}
} // namespace

Vector3 TopShown(UIElement& aView, const UIWidget* aStrip)
{
    // For a view 1000 high and a strip of 200: 500 - 100 + 10 = 410, which puts the strip's top
    // edge at 510.
    return {0.f, StripViewHeight(aView) / 2 - StripHeight(aStrip) / 2 + 10.f, 0.f};
}

Vector3 TopHidden(UIElement& aView, const UIWidget* aStrip)
{
    // With the same sizes 500 + 100 = 600: the strip's lower edge touches the view's top edge.
    return {0.f, StripViewHeight(aView) / 2 + StripHeight(aStrip) / 2, 0.f};
}

Vector3 BottomShown(UIElement& aView, const UIWidget* aStrip)
{
    return {0.f, -StripViewHeight(aView) / 2 + StripHeight(aStrip) / 2 - 20.f, 0.f};
}

Vector3 BottomHidden(UIElement& aView, const UIWidget* aStrip)
{
    return {0.f, -StripViewHeight(aView) / 2 - StripHeight(aStrip) / 2, 0.f};
}

void PlaceTop(UIElement& aView, UIWidget* aStrip)
{
    if (aStrip) aStrip->GetTransform().SetLocalPosition(TopShown(aView, aStrip));
}

void PlaceBottom(UIElement& aView, UIWidget* aStrip)
{
    if (aStrip) aStrip->GetTransform().SetLocalPosition(BottomShown(aView, aStrip));
}

void Follow(UIElement& aView, ResizeScreenHandler* aHandler, std::function<void(Vector2, float)> aUpdate)
{
    Loom::L::Assert(aHandler == nullptr,
                    aView.GetGameObject().GetName() + ": no ResizeScreenHandler to follow the screen size");
    if (aHandler)
    {
        // Not moved, because the direct call below still needs aUpdate.
        aHandler->OnResizeEvent(aView.Watch(), aUpdate);
        aUpdate(Vector2(aHandler->Width(), aHandler->Height()), aHandler->Scale());
    }
    else
        aUpdate(Vector2(828.f, 1792.f), 1.f);
}
} // namespace Kiln::StripPlacement
