#pragma once
// What the UI camera tells the components of a touched object.
//
// A component that also derives from IUIEventHandler receives, on the object
// whose widget a pointer reached: OnPress(true) when it goes down, OnDrag
// (delta in screen pixels) while it moves after the drag threshold,
// OnPress(false) when it goes up, OnClick() when it goes up over the same
// object without having been dragged away, and OnHover for the mouse.
// UICamera::CurrentTouchId() names the pointer being delivered (-1 for the
// mouse, the finger id for touches) during the call.
#include "platform/base/Math.h"

namespace Anvil
{
class IUIEventHandler
{
  public:
    virtual ~IUIEventHandler() = default;
    virtual void OnPress(bool /*aPressed*/) {}
    virtual void OnClick() {}
    virtual void OnDrag(Vector2 /*aDelta*/) {}
    virtual void OnDragStart() {}
    virtual void OnDragEnd() {}
    virtual void OnHover(bool /*aOver*/) {}
};
} // namespace Anvil
