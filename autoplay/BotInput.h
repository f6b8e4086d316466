#pragma once
// BotInput: the input source the bots play through. A bot moves one pointer
// (the left mouse button, which the input state also reports as a touch, as
// a person's mouse is) with Press, MoveTo and Release; the events reach the
// game at the next poll, in order, exactly as a window's would.
#include "platform/base/Math.h"
#include "platform/input/IInputSource.h"
#include "platform/input/InputEvent.h"

#include <vector>

namespace Kiln
{
class BotInput : public Anvil::IInputSource
{
  public:
    // Puts the pointer down at aScreen (pixels from the bottom left), lifting it first when down.
    void Press(Anvil::Vector2 aScreen);
    void MoveTo(Anvil::Vector2 aScreen);
    void Release();
    [[nodiscard]] bool IsDown() const { return _down; }
    [[nodiscard]] Anvil::Vector2 Position() const { return _position; }
    // Events not yet polled.
    [[nodiscard]] std::size_t Pending() const { return _pending.size(); }

    void Poll(Anvil::InputState& aState, std::int64_t aFrameIndex) override;

  private:
    std::vector<Anvil::InputEvent> _pending;
    Anvil::Vector2 _position{0.f, 0.f};
    bool _down = false;
};
} // namespace Kiln
