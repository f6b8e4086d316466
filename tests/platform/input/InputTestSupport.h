#pragma once
// Drives an InputState frame by frame from one source, the way Input::Update does.
#include "platform/input/IInputSource.h"
#include "platform/input/InputState.h"

#include <cstdint>
#include <vector>

namespace Anvil::Test
{
struct FrameDriver
{
    explicit FrameDriver(IInputSource& aSource) : source(aSource) {}

    IInputSource& source;
    InputState state;
    std::int64_t frame = 0;

    const InputState& Step()
    {
        state.BeginFrame();
        source.Poll(state, frame++);
        return state;
    }
    // The state after each of aCount frames.
    std::vector<InputState> Run(int aCount)
    {
        std::vector<InputState> frames;
        for (int i = 0; i < aCount; ++i)
            frames.push_back(Step());
        return frames;
    }
};
} // namespace Anvil::Test
