#pragma once
// Input from a script: tests and bots queue pointer gestures, touches and keys at frames.
//
//   ScriptedInput input;
//   input.Script().Down({100, 200}).MoveTo({300, 200}, 10).Up();       // from the next frame on
//   input.At(40).Finger(1).Tap({50, 50});                               // at frame 40
//
// Every step of an InputScript takes one frame (Wait(n) and MoveTo(p, n) take n), so Down().Up() is a
// press on one frame and the release on the next. Several scripts run side by side (two fingers).
// Before the first poll, Script() counts from the first polled frame, whatever its index.
// Events of a frame already polled are delivered at the next poll, in order; nothing is dropped.
#include "platform/input/IInputSource.h"
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace Anvil
{
class ScriptedInput;

class InputScript
{
  public:
    // Following pointer steps drive this finger (touch events).
    InputScript& Finger(int aFingerId);
    // Following pointer steps drive the mouse with this button (the default, button 0).
    InputScript& Mouse(int aButton = 0);

    InputScript& Down(Vector2 aPosition);
    // One move per frame over aFrames frames, the last one exactly on aPosition. A finger that is not
    // down only changes where the next Down lands; the mouse hovers.
    InputScript& MoveTo(Vector2 aPosition, int aFrames = 1);
    InputScript& Up();
    // The system takes the finger away (fingers only; the mouse releases).
    InputScript& Cancel();
    InputScript& Tap(Vector2 aPosition) { return Down(aPosition).Up(); }
    InputScript& Drag(Vector2 aFrom, Vector2 aTo, int aFrames)
    {
        return Down(aFrom).MoveTo(aTo, aFrames).Up();
    }
    InputScript& Wait(int aFrames);

    InputScript& Press(KeyCode aKey);
    InputScript& Release(KeyCode aKey);
    // Press, then release on the next frame.
    InputScript& Key(KeyCode aKey) { return Press(aKey).Release(aKey); }
    InputScript& Resize(int aWidth, int aHeight);

    // The frame the next step lands on (relative to the first poll while nothing was polled yet).
    [[nodiscard]] std::int64_t Frame() const { return _frame; }
    [[nodiscard]] Vector2 Position() const { return _position; }

  private:
    friend class ScriptedInput;
    InputScript(ScriptedInput& aOwner, std::int64_t aFrame, bool aRelative)
        : _owner(&aOwner), _frame(aFrame), _relative(aRelative)
    {
    }
    InputScript& Step(const InputEvent& aEvent);

    ScriptedInput* _owner;
    std::int64_t _frame;
    bool _relative;
    bool _finger = false;
    int _id = 0;
    bool _down = false;
    Vector2 _position{0.f, 0.f};
};

class ScriptedInput : public IInputSource
{
  public:
    // A script that starts on the next polled frame.
    [[nodiscard]] InputScript Script();
    // A script that starts on an absolute frame.
    [[nodiscard]] InputScript At(std::int64_t aFrame);

    void Queue(std::int64_t aFrame, const InputEvent& aEvent);
    void QueueNext(const InputEvent& aEvent);

    void Poll(InputState& aState, std::int64_t aFrameIndex) override;

    // Nothing left to deliver.
    [[nodiscard]] bool Idle() const { return _queued.empty() && _unanchored.empty(); }
    [[nodiscard]] std::size_t PendingCount() const { return _queued.size() + _unanchored.size(); }
    // The frame Script() starts on: the one after the last poll.
    [[nodiscard]] std::int64_t NextFrame() const { return _lastPolled ? *_lastPolled + 1 : 0; }
    void Clear();

  private:
    friend class InputScript;
    void QueueRelative(std::int64_t aOffset, const InputEvent& aEvent);

    std::multimap<std::int64_t, InputEvent> _queued; // equal frames keep their queue order
    std::vector<std::pair<std::int64_t, InputEvent>> _unanchored;
    std::optional<std::int64_t> _firstPolled;
    std::optional<std::int64_t> _lastPolled;
};
} // namespace Anvil
