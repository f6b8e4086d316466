#pragma once
// GestureToolBot: a tool bot (ToolBot) for the tools worked with a finger
// that stays down: the saw and punch dragged onto their line or mark, the
// jigsaw and drill held. Each frame with its tool at work it either runs the
// gesture it decided on (a Gesture: press, glide, hold, release) or, when
// none runs, asks the bot what to do with the tool now (PlayTool). It keeps
// the finger down as long as the gesture says, unlike a tapping ToolBot.
// A new tool (the next activity or a fresh piece) starts the bot over.
#include "autoplay/tools/Gesture.h"
#include "autoplay/tools/ToolBot.h"
#include "platform/scene/Ref.h"

namespace Kiln
{
class GestureToolBot : public ToolBot
{
  public:
    using ToolBot::ToolBot;

    void Enter(BotContext& aContext) override;
    void Act(BotContext& aContext) override;

  protected:
    // One frame with the tool (of the bot's type) while no gesture runs.
    virtual void PlayTool(BotContext& aContext, Anvil::Component& aTool) = 0;
    // The tool was replaced: forget what was known of the old one.
    virtual void Reset() {}
    void Work(Anvil::Component&, BotContext&) final {}

    // Counts the tool's steps (a new aStep, the step's path, is the next step; its tries start
    // again) and how long the tool has been ready for the finger; true once it has been ready
    // aSettle seconds with the view settled (ViewSettled), as a person takes a moment to look before
    // acting.
    bool ReadyFor(const void* aStep, bool aReady, float aSettle, float aDelta);
    // The step being worked since the tool came (0 first) and the try on it (0 first).
    [[nodiscard]] int StepIndex() const { return _stepIndex; }
    [[nodiscard]] int Attempt() const { return _attempt; }
    // The bot acted on the step; the next action is another try.
    void Tried() { ++_attempt; }

    Gesture _gesture;

  private:
    Anvil::Ref<Anvil::Component> _tool;
    const void* _step = nullptr;
    int _stepIndex = -1;
    int _attempt = 0;
    float _ready = 0.f;
};
} // namespace Kiln
