#pragma once
// ToolBot: the bot of one tool. While a tool is at work (Situation::Working)
// the autoplayer asks the bots in turn; a tool bot takes the frame when the
// tool at work is of its type (by registered type name, derived types
// included), so the active tool chooses its bot. Each tool adds its bot in
// AddToolBots (ToolBots.cpp), ahead of the general bots.
//
// A bot works the tool through the pointer only, as a person does: Tap()
// presses at a screen point and releases on the next frame.
#include "autoplay/AutoplayBot.h"

namespace Anvil
{
class Component;
}

namespace Kiln
{
class Autoplayer;

class ToolBot : public AutoplayBot
{
  public:
    ToolBot(const char* aName, const char* aToolType) : _name(aName), _toolType(aToolType) {}

    [[nodiscard]] const char* Name() const override { return _name; }
    [[nodiscard]] bool Handles(const BotContext& aContext) const override;
    void Act(BotContext& aContext) override;

    // The tool of aToolType at work (on an active object), or null.
    [[nodiscard]] static Anvil::Component* ToolAtWork(const char* aToolType);
    // Play has begun and the main camera is not blending: a person would act now.
    [[nodiscard]] static bool ViewSettled();

  protected:
    // One frame with the tool; not called on the frame a tap's release goes out.
    virtual void Work(Anvil::Component& aTool, BotContext& aContext) = 0;
    // Presses at aScreen (pixels from the bottom left) now and releases on the next frame.
    void Tap(BotContext& aContext, Anvil::Vector2 aScreen);
    [[nodiscard]] const char* ToolType() const { return _toolType; }

  private:
    const char* _name;
    const char* _toolType;
};

// Adds the bot of every tool there is to aAutoplayer.
void AddToolBots(Autoplayer& aAutoplayer);
} // namespace Kiln
