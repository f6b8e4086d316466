#pragma once
// ToolBot: the base of the bots that play one tool of the workshop. It
// handles the Working situation while a tool of its type is active and
// plays it with a Gesture: a bot decides, each time the tool is ready for
// the finger, which gesture to make, and the gesture then runs frame by
// frame through the same pointer a person uses. Perfect bots aim true;
// sloppy ones miss in their own ways (each bot's header says how) and
// always come back to finish the step, so a sloppy run ends too.
#include "autoplay/AutoplayBot.h"
#include "autoplay/bots/Gesture.h"
#include "platform/base/Math.h"
#include "platform/scene/Ref.h"

#include <string>

namespace Anvil
{
class Component;
}

namespace Kiln
{
class ToolBotBase : public AutoplayBot
{
  public:
    ToolBotBase(const char* aName, const char* aToolType) : _name(aName), _toolType(aToolType) {}

    [[nodiscard]] const char* Name() const override { return _name; }
    [[nodiscard]] bool Handles(const BotContext& aContext) const override;
    void Enter(BotContext& aContext) override;
    void Act(BotContext& aContext) override;

    // Where a world point is on the screen, in pixels from the bottom left (the main camera's view).
    [[nodiscard]] static Anvil::Vector2 OnScreen(const Anvil::Vector3& aWorld);
    // A gesture place that follows a world point as the camera moves.
    [[nodiscard]] static Gesture::Place At(const Anvil::Vector3& aWorld);
    // The screen pixel at aRelative (0..1 on both axes) of the screen.
    [[nodiscard]] static Anvil::Vector2 ScreenAt(Anvil::Vector2 aRelative);

  protected:
    // The active tool component of the bot's type, or null.
    [[nodiscard]] Anvil::Component* FindTool() const;
    // One frame with the tool, while no gesture runs.
    virtual void Play(BotContext& aContext, Anvil::Component& aTool) = 0;
    // The tool was replaced (a new activity or a new piece): start over.
    virtual void Reset() {}

    Gesture _gesture;

  private:
    const char* _name;
    const char* _toolType;
    Anvil::Ref<Anvil::Component> _lastTool;
};

// ToolBotBase for tool type T.
template <typename T> class ToolBot : public ToolBotBase
{
  public:
    using ToolBotBase::ToolBotBase;

  protected:
    void Play(BotContext& aContext, Anvil::Component& aTool) final
    {
        if (T* tool = dynamic_cast<T*>(&aTool)) PlayTool(aContext, *tool);
    }
    virtual void PlayTool(BotContext& aContext, T& aTool) = 0;
};
} // namespace Kiln
