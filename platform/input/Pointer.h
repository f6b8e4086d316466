#pragma once
// Pointer: the mouse or one finger during one frame, and the one id convention for both.
//
// Ids, the same in every source, recording, replay and in the widget kit:
//   PointerId::Mouse (-1)  the mouse; its left button is its press;
//   0, 1, 2 ...            fingers: each gets the lowest id free when it goes down (SDL's large finger
//                          ids are mapped to these), and the id is free again once it is lifted;
//   PointerId::Invalid     what a lookup answers when there is no such pointer.
// The primary pointer (Input::GetMouseButton(0), Input::MousePosition()) is the first finger down
// while one is, else the mouse: code that only wants "the finger" reads that.
//
// A pointer is pressed from the frame it went down (phase Began) to the frame it came up (Ended, or
// Canceled when the system took it away: focus lost, a replay stopped). The mouse stays a pointer
// between presses, hovering (phase Moved or Stationary, hovering true), so hover can be tracked;
// fingers exist only while pressed. Touch (Touch.h) is the view of the pressed pointers alone.
#include "platform/base/Math.h"

#include <cstdint>
#include <string_view>

namespace Anvil
{
namespace PointerId
{
inline constexpr int Mouse = -1;
inline constexpr int Invalid = -1000;
[[nodiscard]] constexpr bool IsFinger(int aId)
{
    return aId >= 0;
}
} // namespace PointerId

enum class TouchPhase : std::uint8_t
{
    Began,      // the finger went down this frame
    Moved,      // it moved this frame
    Stationary, // it is down and did not move this frame
    Ended,      // it was lifted this frame
    Canceled,   // the system took it away this frame (focus lost, replay stopped)
};

[[nodiscard]] std::string_view TouchPhaseName(TouchPhase aPhase);

enum class PointerKind : std::uint8_t
{
    Mouse,
    Finger,
};

struct Pointer
{
    int id = PointerId::Invalid;
    PointerKind kind = PointerKind::Mouse;
    Vector2 position{0.f, 0.f}; // pixels from the bottom left
    Vector2 delta{0.f, 0.f};    // movement since the last frame (since the press on the press's frame)
    TouchPhase phase = TouchPhase::Canceled;
    // The mouse with its left button up: neither pressed nor just released.
    bool hovering = false;

    // Down now: went down this frame or is still held.
    [[nodiscard]] bool IsPressed() const
    {
        return !hovering && phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
    }
    // Part of a press this frame, its last frame included: what Touch shows.
    [[nodiscard]] bool IsTouch() const { return !hovering; }

    friend bool operator==(const Pointer&, const Pointer&) = default;
};
} // namespace Anvil
