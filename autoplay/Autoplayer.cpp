/*
 * Runs the bots as an input source. Each Poll reads the situation from the screen, records a
 * change, picks one bot, lets it act on the shared BotInput and then feeds the queued pointer
 * events to the input state. Progress is counted when the situation changes, not by the bots,
 * except for what a bot adds through its context. The goal callback is also triggered from there,
 * on reaching a lobby.
 */
#include "autoplay/Autoplayer.h"

#include "autoplay/bots/OrderCardBot.h"
#include "autoplay/bots/RestartBot.h"
#include "autoplay/bots/SteerBot.h"
#include "autoplay/bots/TapBot.h"
#include "autoplay/tools/ToolBot.h"
#include "platform/app/ProcessMemory.h"
#include "platform/base/Log.h"
#include "platform/base/OneShot.h"
#include "platform/time/Time.h"
#include "shell/save/SaveBox.h"

namespace Kiln
{
using namespace Anvil;

// Bots are asked from the back of the list, so the order here is priority in reverse: RestartBot
// is asked first, then the tool bots, and SteerBot last.
Autoplayer::Autoplayer(AutoplayMode aMode) : _mode(aMode)
{
    AddBot(std::make_unique<SteerBot>());
    AddBot(std::make_unique<OrderCardBot>());
    AddBot(std::make_unique<TapBot>("lobby", Situation::Lobby, TapBot::ScreenPoint({0.5f, 0.5f}), 0.8f, 2.f));
    AddBot(
        std::make_unique<TapBot>("claim", Situation::Debriefing, TapBot::ButtonOf("DebriefingView"), 1.2f));
    // The stars screen: claimed once every star has come (a second, then one every half second).
    AddBot(std::make_unique<TapBot>("stars", Situation::Stars, TapBot::ButtonOf("StarsView"), 2.6f));
    AddBot(std::make_unique<TapBot>("restart", Situation::GameOver, TapBot::ButtonOf("GameOverView"), 1.2f,
                                    1.5f, [](BotContext& aContext) { ++aContext.progress.restarts; }));
    AddToolBots(*this);
    // Ahead of the tool bots: it takes one working moment from them, once.
    AddBot(std::make_unique<RestartBot>());
}

Autoplayer::~Autoplayer() = default;

void Autoplayer::AddBot(std::unique_ptr<AutoplayBot> aBot)
{
    // A null bot is dropped here, so Poll can call through the list without checking.
    if (aBot) _bots.push_back(std::move(aBot));
}

// Until this is called the goal is -1, which Change treats as no goal.
void Autoplayer::SetGoal(int aLevels, std::function<void()> aOnFinished)
{
    _goal = aLevels;
    _onFinished = std::move(aOnFinished);
}

// Runs once per change of situation, so a debriefing that stays up for many frames counts as one
// level.
void Autoplayer::Change(Situation aSituation)
{
    if (aSituation == Situation::Debriefing)
    {
        ++_progress.levelsCompleted;
        // The soak compares these across a long run: memory that grows per level is a leak.
        Log::Info("Autoplay ► level " + std::to_string(_progress.levelsCompleted) + " completed, rss " +
                  std::to_string(ProcessMemory::ResidentKb()) + " kB");
    }
    if (aSituation == Situation::GameOver) ++_progress.gameOvers;
    if (aSituation != Situation::Idle)
    {
        const SaveBox saved = SaveBoxLoader::Load();
        Log::Info(std::string("Autoplay ► ") + SituationName(aSituation) + " at frame " +
                  std::to_string(Time::FrameCount()) + " (levels completed " +
                  std::to_string(_progress.levelsCompleted) + "; saved levelIndex " +
                  std::to_string(saved.levelIndex) + ", displayLevelIndex " +
                  std::to_string(saved.displayLevelIndex) + ", cashBalance " +
                  std::to_string(saved.cashBalance) + ")");
        // Idle is not recorded, so a screen that goes idle and comes back unchanged adds one
        // entry, not two.
        if (_history.empty() || _history.back() != aSituation) _history.push_back(aSituation);
    }
    // With a goal of 3, the third debriefing raises the count to 3 and the callback waits for the
    // lobby after it.
    if (aSituation == Situation::Lobby && _goal >= 0 && _progress.levelsCompleted >= _goal)
        CallOnce(_onFinished);
    _situation = aSituation;
    _situationTime = 0.f;
}

void Autoplayer::Poll(InputState& aState, std::int64_t aFrameIndex)
{
    // Scripts that act at a given frame (the kill test) read this at verbose level.
    if (Log::MinSeverity() == Severity::Verbose && Time::FrameCount() % 10 == 0)
        Log::Write(Severity::Verbose, "Autoplay ► frame " + std::to_string(Time::FrameCount()));
    const Situation now = ScreenReader::Read();
    if (now != _situation) Change(now);
    // Input and progress are held by reference, so what a bot changes there lasts beyond this
    // frame; the other values are copies.
    BotContext context{_input, _situation, _mode, Time::UnscaledDeltaTime(), _situationTime, _progress};
    AutoplayBot* chosen = nullptr;
    for (auto it = _bots.rbegin(); it != _bots.rend() && !chosen; ++it)
        if ((*it)->Handles(context)) chosen = it->get();
    // Leave comes before Enter, so a pointer lifted by the old bot is queued ahead of a press by
    // the new one. The new bot also acts in this same frame.
    if (chosen != _active)
    {
        if (_active) _active->Leave(context);
        _active = chosen;
        if (_active) _active->Enter(context);
    }
    if (_active)
        _active->Act(context);
    else
        _input.Release();
    // Added after Act, so the first frame of a situation sees a time of 0.
    _situationTime += context.deltaTime;
    // Comes last so that events made in this frame reach the input state in the same call.
    _input.Poll(aState, aFrameIndex);
}
} // namespace Kiln
