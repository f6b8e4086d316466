#pragma once
// FinishBot: looks at the finished product for a moment, then taps the
// finishing button once it is shown, and again every 1.5 s while the tool
// is still at work.
#include "autoplay/tools/ToolBot.h"

namespace Kiln
{
class FinishBot : public ToolBot
{
  public:
    static constexpr float Look = 1.6f; // seconds from the button's appearance to the tap
    static constexpr float Repeat = 1.5f;

    FinishBot() : ToolBot("finish", "FinishTool") {}
    void Enter(BotContext& aContext) override;

  protected:
    void Work(Anvil::Component& aTool, BotContext& aContext) override;

  private:
    float _shownFor = 0.f;
};
} // namespace Kiln
