#pragma once
// The autoplay bots as a run's input source, with the time they take each
// frame, so a benchmark can leave it out: a person's finger costs the game
// nothing.
#include "autoplay/Autoplayer.h"
#include "platform/input/IInputSource.h"

#include <chrono>
#include <cstdint>

namespace Workbench::Bench
{
struct TimedBots : Anvil::IInputSource
{
    Kiln::Autoplayer bots{Kiln::AutoplayMode::Perfect};
    double seconds = 0.0; // of the last poll

    void Poll(Anvil::InputState& aState, std::int64_t aFrameIndex) override
    {
        const auto start = std::chrono::steady_clock::now();
        bots.Poll(aState, aFrameIndex);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The name of the bot that had the last frame, or "".
    [[nodiscard]] const char* ActiveName() const
    {
        const Kiln::AutoplayBot* active = bots.ActiveBot();
        return active ? active->Name() : "";
    }
};
} // namespace Workbench::Bench
