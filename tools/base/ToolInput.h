#pragma once
// ToolInput: the primary pointer as a tool reads it, gated by the touch stick.
//
// Poll(active) once a frame, then read Down (went down this frame), Held and
// Up (went up this frame) and the screen position. While the gate is closed
// (the stick disabled: settings open, the stars screen, the camera moving)
// the tool sees nothing. A press the tool saw begin that ends while the gate
// is closed is not lost: the release is reported, alone, on the first frame
// the gate is open again, so a tool engaged by a press always sees its
// release and a hold-and-release step cannot be left engaged for good.
#include "platform/base/Math.h"

namespace Kiln
{
class ToolInput
{
  public:
    // Reads this frame's pointer; aActive is whether the tool may take input now.
    void Poll(bool aActive);
    // Poll with the pointer's raw state given (what Poll reads from the input state).
    void Feed(bool aActive, bool aDown, bool aHeld, bool aUp, Anvil::Vector2 aPosition);

    [[nodiscard]] bool Down() const { return _down; }
    [[nodiscard]] bool Held() const { return _held; }
    [[nodiscard]] bool Up() const { return _up; }
    // Screen pixels from the bottom left.
    [[nodiscard]] Anvil::Vector2 Position() const { return _position; }
    // As a ray cast wants it: (x, y, 1).
    [[nodiscard]] Anvil::Vector3 ScreenPoint() const { return {_position.x, _position.y, 1.f}; }

  private:
    bool _down = false;
    bool _held = false;
    bool _up = false;
    Anvil::Vector2 _position{0.f, 0.f};
    bool _pressSeen = false;      // the tool saw a press that has not ended for it
    bool _releasePending = false; // that press ended while the gate was closed
};
} // namespace Kiln
