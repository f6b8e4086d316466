/*
 * Feeds a loaded recording into the input state as frames are polled. Load rewinds the cursor and
 * decides whether there is anything to play; Poll counts frames from its first call and marks the
 * end, after which it does nothing until the next Load.
 */
#include "platform/input/ReplayInput.h"

#include "platform/base/Log.h"
#include "platform/input/InputState.h"

namespace Anvil
{
bool ReplayInput::Open(const std::string& aPath)
{
    return Load(InputRecording::Load(aPath));
}

bool ReplayInput::Load(InputRecording aRecording)
{
    _recording = std::move(aRecording);
    _next = 0;
    _firstFrame.reset();
    _played = 0;
    _playable = _recording.headerRead;
    _finished = !_playable;
    if (!_recording.error.empty())
    {
        if (_playable)
            Log::Error("Input ► Malformed recording " + _recording.error + "; replay stops after frame " +
                       std::to_string(_recording.Length()) + ".");
        else
            Log::Error("Input ► Cannot replay " + _recording.error + ".");
    }
    return _playable;
}

void ReplayInput::Poll(InputState& aState, std::int64_t aFrameIndex)
{
    if (_finished) return;
    if (!_firstFrame)
    {
        _firstFrame = aFrameIndex;
        aState.SetScreenSize(_recording.header.screenWidth, _recording.header.screenHeight);
    }
    // With a first poll at 100, index 103 is recorded frame 3. The <= below also delivers events
    // of frames the caller skipped, in recorded order.
    const std::int64_t frame = aFrameIndex - *_firstFrame;
    const auto& events = _recording.events;
    while (_next < events.size() && events[_next].frame <= frame)
        aState.Feed(events[_next++].event);
    _played = frame + 1;
    // A recording of 4 frames finishes during the poll of frame 3, once its events are fed.
    if (_played < _recording.Length()) return;

    _finished = true;
    if (Malformed())
    {
        // The rest of the file is lost; let go of everything so the game is not left with a stuck finger.
        aState.ReleaseAll();
        Log::Warning("Input ► Replay stopped at frame " + std::to_string(frame) + " (" + _recording.error +
                     ").");
    }
    else
        Log::Info("Input ► Replay finished after " + std::to_string(_played) + " frames.");
}
} // namespace Anvil
