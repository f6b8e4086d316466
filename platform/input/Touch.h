#pragma once
// One finger on the screen, as the game sees it during one frame.
#include "platform/base/Math.h"

#include <cstdint>
#include <string_view>

namespace Anvil
{
enum class TouchPhase : std::uint8_t
{
    Began,      // the finger went down this frame
    Moved,      // it moved this frame
    Stationary, // it is down and did not move this frame
    Ended,      // it was lifted this frame
    Canceled,   // the system took it away this frame (focus lost, replay stopped)
};

[[nodiscard]] std::string_view TouchPhaseName(TouchPhase aPhase);

struct Touch
{
    // The mouse's left button shows up as a touch with this id, so touch-only code works with a mouse
    // (the widget kit's convention for the left button).
    static constexpr int MouseFingerId = -1;
    // What GetTouch answers for an index out of range.
    static constexpr int InvalidFingerId = -1000;

    int fingerId = InvalidFingerId;
    Vector2 position{0.f, 0.f};      // pixels from the bottom left
    Vector2 deltaPosition{0.f, 0.f}; // movement since the last frame
    TouchPhase phase = TouchPhase::Canceled;

    friend bool operator==(const Touch&, const Touch&) = default;
};
} // namespace Anvil
