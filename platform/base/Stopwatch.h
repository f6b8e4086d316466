#pragma once
#include <chrono>

namespace Anvil
{
// Wall-clock stopwatch for real-time measures (never for game logic).
class Stopwatch
{
  public:
    Stopwatch() : _start(Clock::now()) {}
    void Restart() { _start = Clock::now(); }
    [[nodiscard]] double Seconds() const
    {
        return std::chrono::duration<double>(Clock::now() - _start).count();
    }

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point _start;
};
} // namespace Anvil
