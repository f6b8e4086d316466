/*
 * Connects a view to the screen size on waking: it injects the handler, then registers a callback
 * that forwards size and scale to the virtual UpdateVisual.
 */
#include "ui/common/ResizingView.h"

#include "core/inject/LoomInject.h"
#include "ui/common/StripPlacement.h"
#include "ui/resize/ResizeScreenHandler.h"

namespace Kiln
{
void ResizingView::DeclareInjections(Loom::LoomInjectBuilder<ResizingView>& aType)
{
    aType.Field(&ResizingView::ResizeScreenHandler);
}

void ResizingView::Awake()
{
    UIElement::Awake();
    // Has to precede Follow, which is handed the injected pointer itself.
    Loom::LoomInject::Inject(this);
    StripPlacement::Follow(*this, ResizeScreenHandler.Get(),
                           [this](Anvil::Vector2 aSize, float aScale) { UpdateVisual(aSize, aScale); });
}

void ResizingView::Reflect(Anvil::TypeBuilder<ResizingView>& aType)
{
    aType.Base<UIElement>();
}
} // namespace Kiln
