/*
 * Queues one pointer's events until Poll feeds them on in order and empties the queue.
 */
#include "autoplay/BotInput.h"

#include "platform/input/InputState.h"

namespace Kiln
{
using namespace Anvil;

void BotInput::Press(Vector2 aScreen)
{
    // Lifting first keeps downs and ups paired.
    if (_down) Release();
    _position = aScreen;
    _pending.push_back(InputEvent::MouseMove(aScreen));
    _pending.push_back(InputEvent::MouseDown(0, aScreen));
    _down = true;
}

void BotInput::MoveTo(Vector2 aScreen)
{
    if (aScreen == _position) return;
    _position = aScreen;
    _pending.push_back(InputEvent::MouseMove(aScreen));
}

void BotInput::Release()
{
    // Does nothing when the pointer is already up, so Autoplayer can call it each frame that has
    // no bot.
    if (!_down) return;
    _pending.push_back(InputEvent::MouseUp(0, _position));
    _down = false;
}

void BotInput::Poll(InputState& aState, std::int64_t)
{
    for (const InputEvent& e : _pending)
        aState.Feed(e);
    _pending.clear();
}
} // namespace Kiln
