#include "tools/base/ToolInput.h"

#include "platform/input/Input.h"

namespace Kiln
{
void ToolInput::Poll(bool aActive)
{
    using Anvil::Input;
    Feed(aActive, Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
         Input::MousePosition());
}

void ToolInput::Feed(bool aActive, bool aDown, bool aHeld, bool aUp, Anvil::Vector2 aPosition)
{
    _position = aPosition;
    _down = _held = _up = false;
    if (!aActive)
    {
        if (_pressSeen && (aUp || !aHeld))
        {
            _pressSeen = false;
            _releasePending = true;
        }
        return;
    }
    if (_releasePending)
    {
        // The missed release gets a frame of its own, so an else-if chain of
        // down / held / up cannot hide it behind a new press.
        _releasePending = false;
        _up = true;
        return;
    }
    _down = aDown;
    _held = aHeld;
    _up = aUp;
    if (aDown || aHeld) _pressSeen = true;
    if (aUp && !aHeld) _pressSeen = false;
}
} // namespace Kiln
