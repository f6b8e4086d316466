#pragma once
// One press on the screen (a finger, or the mouse's left button), as the game sees it during one
// frame: the touch-only view of the pressed pointers. Ids follow platform/input/Pointer.h.
#include "platform/base/Math.h"
#include "platform/input/Pointer.h"

namespace Anvil
{
struct Touch
{
    // The mouse's left button shows up as a touch with this id (PointerId::Mouse), so touch-only code
    // works with a mouse.
    static constexpr int MouseFingerId = PointerId::Mouse;
    // What GetTouch answers for an index out of range (PointerId::Invalid).
    static constexpr int InvalidFingerId = PointerId::Invalid;

    int fingerId = InvalidFingerId;
    Vector2 position{0.f, 0.f};      // pixels from the bottom left
    Vector2 deltaPosition{0.f, 0.f}; // movement since the last frame
    TouchPhase phase = TouchPhase::Canceled;

    friend bool operator==(const Touch&, const Touch&) = default;
};
} // namespace Anvil
