/*
 * Chooses per frame where input comes from and checks a recording before it may replace live play.
 * Poll first settles the window source's role, then reads the game's input through GameSource, by
 * way of the recorder if there is one. GameSource looks up the replay or live source at each poll,
 * so sources can change without rebuilding the recorder.
 */
#include "platform/app/AppInput.h"

#include "platform/app/CommandLine.h"
#include "platform/base/Log.h"

#include <cstdio>

namespace Anvil
{
bool AppInput::OpenReplay(const std::string& aPath, std::string& aError)
{
    InputRecording recording = InputRecording::Load(aPath);
    if (!recording.error.empty())
    {
        aError = recording.error;
        return false;
    }
    if (recording.Length() <= 0)
    {
        aError = aPath + ": the recording holds no frames";
        return false;
    }
    // A frame time the command line would refuse could never step the replay to its end.
    const float step = recording.header.frameTime;
    // The test is written as a negated range so that a NaN frame time, which fails every
    // comparison, is refused too.
    if (!(step >= static_cast<float>(MinFixedFrameTime) && step <= static_cast<float>(MaxFixedFrameTime)))
    {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(step));
        aError = aPath + ":1: the frame time " + text + " s is outside 0.0001 to 1 s";
        return false;
    }
    // The replay's picture is made at the recorded size: a screen no window could have is refused.
    const int w = recording.header.screenWidth, h = recording.header.screenHeight;
    if (w < MinWindowSide || h < MinWindowSide || w > MaxWindowSide || h > MaxWindowSide)
    {
        aError = aPath + ":1: the screen " + std::to_string(w) + "x" + std::to_string(h) + " is outside " +
                 std::to_string(MinWindowSide) + " to " + std::to_string(MaxWindowSide) + " pixels a side";
        return false;
    }
    // The recording is moved into the replay here, so the log below must read its values through
    // the replay.
    auto replay = std::make_unique<ReplayInput>(std::move(recording));
    char frameTime[32];
    std::snprintf(frameTime, sizeof frameTime, "%g", static_cast<double>(replay->Header().frameTime));
    Log::Info("App ► replaying " + aPath + ": " + std::to_string(replay->Recording().Length()) +
              " frames, seed " + std::to_string(replay->Header().seed) + ", frame time " + frameTime + " s");
    // The replay is stored only after every check has passed; a refused file leaves _replay as it
    // was.
    _replay = std::move(replay);
    return true;
}

void AppInput::StartRecording(const std::string& aPath, std::uint64_t aSeed, float aFrameTime)
{
    _recorder = std::make_unique<InputRecorder>(_game, aPath, aSeed, aFrameTime);
    if (_recorder->IsRecording()) Log::Info("App ► recording the input to " + aPath);
}

void AppInput::Close()
{
    // The recorder is closed and released before the sources it reads through GameSource. Dropping
    // _setForward also drops whatever it captured, such as the display pointer given by
    // Application.
    if (_recorder) _recorder->Close();
    _recorder.reset();
    _replay.reset();
    _window = nullptr;
    _setForward = {};
    _forwarding = -1;
    _live = nullptr;
}

void AppInput::Poll(InputState& aState, std::int64_t aFrameIndex)
{
    const bool windowFeeds = _window && !_replay && _live == _window;
    if (_window && _setForward)
    {
        // The callback runs only when the answer changes. The initial -1 equals neither 0 nor 1,
        // so the first poll always calls it.
        if (_forwarding != static_cast<int>(windowFeeds))
        {
            _setForward(windowFeeds);
            _forwarding = static_cast<int>(windowFeeds);
        }
        // Not the game's source: polled for quit and resize only, it feeds nothing.
        if (!windowFeeds) _window->Poll(aState, aFrameIndex);
    }
    // Exactly one of the two paths is taken; polling both would read the game's source twice in a
    // frame.
    if (_recorder)
        _recorder->Poll(aState, aFrameIndex);
    else
        _game.Poll(aState, aFrameIndex);
}

void AppInput::GameSource::Poll(InputState& aState, std::int64_t aFrameIndex)
{
    // A replay wins over the live source even if that one is installed later. With neither, the
    // state is left untouched.
    if (_owner._replay)
        _owner._replay->Poll(aState, aFrameIndex);
    else if (_owner._live)
        _owner._live->Poll(aState, aFrameIndex);
}
} // namespace Anvil
