#pragma once
// Autoplay: bots that play the game through the same pointer input a person
// uses (--autoplay[=perfect|sloppy]). The Autoplayer is the run's input
// source: every frame, before anything reads input, it reads what is on
// screen (ScreenReader), hands the frame to the first bot that handles that
// situation, and feeds the pointer events that bot made (BotInput) into the
// input state. Nothing calls into the game's code to act: a bot taps the
// lobby, steers the touch stick, taps the claim and restart buttons.
//
// Bots: TapBot for the lobby, debriefing, stars and game-over screens,
// SteerBot for a level with the sample player. A later tool's bot joins with
// AddBot and is asked before the ones already there. The run's progress
// (levels completed, game overs) is counted from the screens seen; once the
// goal is reached and the next lobby is up, the finished callback runs.
// Main thread only; owned by whoever installed it as the input source.
#include "autoplay/AutoplayBot.h"
#include "autoplay/BotInput.h"
#include "platform/input/IInputSource.h"

#include <functional>
#include <memory>
#include <vector>

namespace Kiln
{
class Autoplayer : public Anvil::IInputSource
{
  public:
    explicit Autoplayer(AutoplayMode aMode);
    ~Autoplayer() override;

    // Asked before every bot added earlier.
    void AddBot(std::unique_ptr<AutoplayBot> aBot);
    // aOnFinished runs once, when aLevels levels have been completed and the next lobby is up.
    void SetGoal(int aLevels, std::function<void()> aOnFinished);

    void Poll(Anvil::InputState& aState, std::int64_t aFrameIndex) override;

    [[nodiscard]] AutoplayMode Mode() const { return _mode; }
    [[nodiscard]] const AutoplayProgress& Progress() const { return _progress; }
    [[nodiscard]] Situation Current() const { return _situation; }
    // Every situation seen, in order, repeats folded.
    [[nodiscard]] const std::vector<Situation>& History() const { return _history; }
    [[nodiscard]] const AutoplayBot* ActiveBot() const { return _active; }

  private:
    void Change(Situation aSituation);

    AutoplayMode _mode;
    BotInput _input;
    std::vector<std::unique_ptr<AutoplayBot>> _bots; // asked from the back
    AutoplayBot* _active = nullptr;
    Situation _situation = Situation::Idle;
    float _situationTime = 0.f;
    AutoplayProgress _progress;
    std::vector<Situation> _history;
    int _goal = -1;
    std::function<void()> _onFinished;
};
} // namespace Kiln
