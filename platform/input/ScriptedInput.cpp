/*
 * Turns chained gesture calls into input events queued by frame, then feeds them to the input
 * state as those frames are polled. An InputScript keeps only a cursor (frame, device, position)
 * and writes straight into the ScriptedInput that made it, which must therefore outlive it. Steps
 * written before the first poll are stored as offsets, and that poll turns them into absolute
 * frames.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/base/Log.h"
#include "platform/input/InputState.h"

#include <algorithm>

namespace Anvil
{
InputScript& InputScript::Finger(int aFingerId)
{
    if (aFingerId < 0)
    {
        Log::Warning("Input ► Script finger id " + std::to_string(aFingerId) +
                     " replaced by 0: ids are 0 or more.");
        aFingerId = 0;
    }
    _finger = true;
    _id = aFingerId;
    _down = false;
    return *this;
}

InputScript& InputScript::Mouse(int aButton)
{
    _finger = false;
    _id = std::clamp(aButton, 0, 2);
    _down = false;
    return *this;
}

InputScript& InputScript::Step(const InputEvent& aEvent)
{
    if (_relative)
        _owner->QueueRelative(_frame, aEvent);
    else
        _owner->Queue(_frame, aEvent);
    ++_frame;
    return *this;
}

InputScript& InputScript::Down(Vector2 aPosition)
{
    _position = aPosition;
    _down = true;
    return Step(_finger ? InputEvent::TouchDown(_id, aPosition) : InputEvent::MouseDown(_id, aPosition));
}

InputScript& InputScript::MoveTo(Vector2 aPosition, int aFrames)
{
    aFrames = std::max(aFrames, 1);
    const Vector2 from = _position;
    // A finger that is up sends no moves, but the frames still pass, so later steps keep their
    // timing.
    if (_finger && !_down)
    {
        _position = aPosition;
        _frame += aFrames;
        return *this;
    }
    // From x 100 to 300 over 4 frames this sends 150, 200, 250 and 300.
    for (int i = 1; i <= aFrames; ++i)
    {
        // The last step lands exactly on the target, whatever the rounding of the steps before.
        const Vector2 p = i == aFrames ? aPosition : from + (aPosition - from) * (float(i) / float(aFrames));
        _position = p;
        Step(_finger ? InputEvent::TouchMove(_id, p) : InputEvent::MouseMove(p));
    }
    return *this;
}

InputScript& InputScript::Up()
{
    _down = false;
    return Step(_finger ? InputEvent::TouchUp(_id, _position) : InputEvent::MouseUp(_id, _position));
}

InputScript& InputScript::Cancel()
{
    _down = false;
    return Step(_finger ? InputEvent::TouchCancel(_id, _position) : InputEvent::MouseUp(_id, _position));
}

InputScript& InputScript::Wait(int aFrames)
{
    _frame += std::max(aFrames, 0);
    return *this;
}

InputScript& InputScript::Press(KeyCode aKey)
{
    return Step(InputEvent::KeyDown(aKey));
}
InputScript& InputScript::Release(KeyCode aKey)
{
    return Step(InputEvent::KeyUp(aKey));
}
InputScript& InputScript::Resize(int aWidth, int aHeight)
{
    return Step(InputEvent::Resize(aWidth, aHeight));
}

InputScript ScriptedInput::Script()
{
    if (_firstPolled) return InputScript(*this, *_lastPolled + 1, false);
    return InputScript(*this, 0, true);
}

InputScript ScriptedInput::At(std::int64_t aFrame)
{
    return InputScript(*this, aFrame, false);
}

void ScriptedInput::Queue(std::int64_t aFrame, const InputEvent& aEvent)
{
    _queued.emplace(aFrame, aEvent);
}

void ScriptedInput::QueueNext(const InputEvent& aEvent)
{
    if (_firstPolled)
        Queue(*_lastPolled + 1, aEvent);
    else
        QueueRelative(0, aEvent);
}

void ScriptedInput::QueueRelative(std::int64_t aOffset, const InputEvent& aEvent)
{
    // A script begun before the first poll stays relative for life, so steps added later still
    // count from that poll: offset 5 after a first poll at 100 is frame 105.
    if (_firstPolled)
        Queue(*_firstPolled + aOffset, aEvent);
    else
        _unanchored.emplace_back(aOffset, aEvent);
}

void ScriptedInput::Poll(InputState& aState, std::int64_t aFrameIndex)
{
    if (!_firstPolled)
    {
        _firstPolled = aFrameIndex;
        // Offsets join the queue behind events already queued for the same absolute frame, since
        // the multimap appends equal keys.
        for (const auto& [offset, e] : _unanchored)
            Queue(aFrameIndex + offset, e);
        _unanchored.clear();
    }
    _lastPolled = aFrameIndex;
    // Takes everything up to and including this frame, so events queued for a frame already past
    // go out now, earliest frame first.
    auto end = _queued.upper_bound(aFrameIndex);
    for (auto it = _queued.begin(); it != end; ++it)
        aState.Feed(it->second);
    _queued.erase(_queued.begin(), end);
}

void ScriptedInput::Clear()
{
    // The polled frames are kept: Script() still continues after the last poll, and older relative
    // scripts keep their anchor.
    _queued.clear();
    _unanchored.clear();
}
} // namespace Anvil
