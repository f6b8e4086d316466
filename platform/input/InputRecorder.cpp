/*
 * Sits between a real source and the InputState and writes down what passes. Each Poll notes how
 * many events the state holds, lets the inner source feed it, then writes only the events added
 * since. Once closed or failed, Poll keeps forwarding to the inner source.
 */
#include "platform/input/InputRecorder.h"

#include "platform/base/Log.h"
#include "platform/input/InputState.h"

namespace Anvil
{
InputRecorder::InputRecorder(IInputSource& aInner, std::string aPath, std::uint64_t aSeed, float aFrameTime)
    : _inner(aInner), _path(std::move(aPath))
{
    _header.seed = aSeed;
    _header.frameTime = aFrameTime;
    _out.open(_path, std::ios::binary | std::ios::trunc);
    if (!_out) Fail("cannot be created");
}

InputRecorder::~InputRecorder()
{
    Close();
}

void InputRecorder::Poll(InputState& aState, std::int64_t aFrameIndex)
{
    const std::size_t before = aState.FrameEvents().size();
    if (!_closed && !_firstFrame)
    {
        // File frames count from the first poll: if that was frame 100, an event from frame 103 is
        // written with frame 3.
        _firstFrame = aFrameIndex;
        _header.screenWidth = aState.ScreenWidth();
        _header.screenHeight = aState.ScreenHeight();
        WriteLine(InputRecording::FormatHeader(_header));
    }
    _inner.Poll(aState, aFrameIndex);
    if (_closed || !IsRecording()) return;

    const std::int64_t frame = aFrameIndex - *_firstFrame;
    const auto& events = aState.FrameEvents();
    for (std::size_t i = before; i < events.size(); ++i)
        WriteLine(InputRecording::FormatEvent(frame, events[i]));
    // Counts frames without events too.
    _frames = frame + 1;
    if (IsRecording())
    {
        _out.flush();
        if (!_out) Fail("could not be written");
    }
}

void InputRecorder::Close()
{
    if (_closed) return;
    _closed = true;
    if (!IsRecording()) return;
    // Closed before any poll, the file has no header yet, and Parse would reject it.
    if (!_firstFrame) WriteLine(InputRecording::FormatHeader(_header));
    WriteLine(InputRecording::FormatEnd(_frames));
    _out.close();
    if (!_out)
        Fail("could not be closed");
    else
        Log::Info("Input ► Recorded " + std::to_string(_frames) + " frames to " + _path + ".");
}

void InputRecorder::WriteLine(const std::string& aLine)
{
    if (!IsRecording()) return;
    _out << aLine << '\n';
    if (!_out) Fail("could not be written");
}

// Logs once; setting _failed turns IsRecording false, which ends further writing.
void InputRecorder::Fail(const char* aWhat)
{
    if (_failed) return;
    _failed = true;
    Log::Error("Input ► Recording " + _path + " " + aWhat + "; the game goes on without recording.");
}
} // namespace Anvil
