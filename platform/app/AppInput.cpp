#include "platform/app/AppInput.h"

#include "platform/base/Log.h"

#include <cstdio>

namespace Anvil
{
bool AppInput::OpenReplay(const std::string& aPath)
{
    auto replay = std::make_unique<ReplayInput>();
    if (!replay->Open(aPath))
    {
        Log::Error("App ► no input is replayed; the run goes on without input");
        return false;
    }
    char frameTime[32];
    std::snprintf(frameTime, sizeof frameTime, "%g", static_cast<double>(replay->Header().frameTime));
    Log::Info("App ► replaying " + aPath + ": " + std::to_string(replay->Recording().Length()) +
              " frames, seed " + std::to_string(replay->Header().seed) + ", frame time " + frameTime + " s");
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
        if (_forwarding != static_cast<int>(windowFeeds))
        {
            _setForward(windowFeeds);
            _forwarding = static_cast<int>(windowFeeds);
        }
        // Not the game's source: polled for quit and resize only, it feeds nothing.
        if (!windowFeeds) _window->Poll(aState, aFrameIndex);
    }
    if (_recorder)
        _recorder->Poll(aState, aFrameIndex);
    else
        _game.Poll(aState, aFrameIndex);
}

void AppInput::GameSource::Poll(InputState& aState, std::int64_t aFrameIndex)
{
    if (_owner._replay)
        _owner._replay->Poll(aState, aFrameIndex);
    else if (_owner._live)
        _owner._live->Poll(aState, aFrameIndex);
}
} // namespace Anvil
