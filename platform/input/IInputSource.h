#pragma once
#include <cstdint>

namespace Anvil
{
class InputState;

// Something that feeds input: the SDL window, a script, a recording.
class IInputSource
{
  public:
    virtual ~IInputSource() = default;
    // Called once per frame, first thing, after the state began its frame: feed this frame's events
    // with InputState::Feed.
    virtual void Poll(InputState& aState, std::int64_t aFrameIndex) = 0;
};
} // namespace Anvil
