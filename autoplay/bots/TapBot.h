#pragma once
// TapBot: taps the screen in one situation: the lobby (anywhere, to start),
// the debriefing and stars screens (their claim button), the game-over
// screen (its restart button). It waits aSettle seconds into the situation,
// so the screen's own animation has brought the button in, taps (press one
// frame, release the next, as a click needs), and taps again every aRepeat
// seconds while the situation lasts.
#include "autoplay/AutoplayBot.h"

#include <functional>
#include <optional>

namespace Kiln
{
class TapBot : public AutoplayBot
{
  public:
    // Where to tap now, in screen pixels; none while there is nothing to tap.
    using Target = std::function<std::optional<Anvil::Vector2>()>;
    // Run once per tap (the progress counters).
    using OnTap = std::function<void(BotContext&)>;

    TapBot(const char* aName, Situation aSituation, Target aTarget, float aSettle = 0.6f,
           float aRepeat = 1.5f, OnTap aOnTap = {});

    // The centre of the screen's lower half: where the lobby is tapped.
    [[nodiscard]] static Target ScreenPoint(Anvil::Vector2 aRelative);
    // The first live button of the view of that registered type.
    [[nodiscard]] static Target ButtonOf(const char* aViewType);

    [[nodiscard]] const char* Name() const override { return _name; }
    [[nodiscard]] bool Handles(const BotContext& aContext) const override
    {
        return aContext.situation == _situation;
    }
    void Enter(BotContext& aContext) override;
    void Act(BotContext& aContext) override;

  private:
    const char* _name;
    Situation _situation;
    Target _target;
    float _settle;
    float _repeat;
    OnTap _onTap;
    float _nextTap = 0.f;
};
} // namespace Kiln
