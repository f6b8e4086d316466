/*
 * Polls the UI root's screen size in LateUpdate and, when the whole-pixel size differs from the
 * last one seen, recomputes the virtual size and scale and raises EventResized. Awake finds the
 * root and sets the reference size, which Width and Height return until the first check. Without a
 * root no event is raised.
 */
#include "ui/resize/ResizeScreenHandler.h"

#include "core/log/L.h"
#include "platform/ui/UIRoot.h"
#include "ui/resize/VirtualScreen.h"

namespace Kiln
{
using namespace Anvil;

EventToken ResizeScreenHandler::OnResizeEvent(ResizeScreenHandlerDelegate::Handler aCallback)
{
    return EventResized.Subscribe(std::move(aCallback));
}

// TouchStickView subscribes this way with its own Watch() and keeps no token.
EventToken ResizeScreenHandler::OnResizeEvent(const LifeWatch& aOwner,
                                              ResizeScreenHandlerDelegate::Handler aCallback)
{
    return EventResized.Subscribe(aOwner, std::move(aCallback));
}

void ResizeScreenHandler::Awake()
{
    _uiRoot = Ref<UIRoot>(UIRoot::First());
    Loom::L::Assert(!_uiRoot, "Can't find UIRoot on the scene!");
    // No real screen measures -1, so the first LateUpdate with a root sees a change and raises the
    // event.
    _prevWidth = _prevHeight = -1;
    _width = static_cast<float>(defaultScreenWidth);
    _height = static_cast<float>(defaultScreenHeight);
}

void ResizeScreenHandler::LateUpdate()
{
    UIRoot* root = _uiRoot.Get();
    if (!root) return; // asserted on waking: the reference size stays
    const Vector2 screen = root->ScreenSize();
    const int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
    // Only the truncated pixel size is compared; a new manualHeight alone takes effect at the next
    // size change.
    if (width == _prevWidth && height == _prevHeight) return;

    const Vector2 size = VirtualScreen::Size(root->manualHeight, screen);
    // The fields are updated before the event, so a listener that reads Width or Height gets the
    // new values. With manualHeight 1792 and a 1000 x 2000 screen the virtual size is 896 x 1792,
    // and the scale is 896 / 828, about 1.08.
    _width = size.x;
    _height = size.y;
    _scale = defaultScreenWidth != 0 ? _width / static_cast<float>(defaultScreenWidth) : 0.f;
    EventResized.Raise(Vector2(_width, _height), _scale);
    _prevWidth = width;
    _prevHeight = height;
}

void ResizeScreenHandler::Reflect(TypeBuilder<ResizeScreenHandler>& aType)
{
    aType.Field("defaultScreenWidth", &ResizeScreenHandler::defaultScreenWidth)
        .Field("defaultScreenHeight", &ResizeScreenHandler::defaultScreenHeight);
}
} // namespace Kiln
