/*
 * Gives each frame to either a running gesture or the bot's own decision. Act looks up the active
 * tool, starts over when it differs from the last one, and calls Play only when no gesture used
 * the frame.
 */
#include "autoplay/bots/ToolBot.h"

#include "autoplay/ScreenReader.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace Kiln
{
using namespace Anvil;

Component* ToolBotBase::FindTool() const
{
    for (Component* tool : ScreenReader::FindAll(_toolType))
        if (tool->IsActiveAndEnabled()) return tool;
    return nullptr;
}

bool ToolBotBase::Handles(const BotContext& aContext) const
{
    return aContext.situation == Situation::Working && FindTool() != nullptr;
}

void ToolBotBase::Enter(BotContext& aContext)
{
    aContext.input.Release();
    _gesture.Clear();
}

void ToolBotBase::Act(BotContext& aContext)
{
    Component* tool = FindTool();
    if (!tool) return;
    // The old gesture is dropped and the pointer lifted before Reset, so a drag begun on one tool
    // cannot carry on into the next.
    if (tool != _lastTool.Get())
    {
        _lastTool = tool;
        _gesture.Clear();
        aContext.input.Release();
        Reset();
    }
    if (_gesture.Step(aContext.input, aContext.deltaTime)) return;
    Play(aContext, *tool);
}

Vector2 ToolBotBase::OnScreen(const Vector3& aWorld)
{
    const Camera* camera = Camera::Main();
    if (!camera) return ScreenAt({0.5f, 0.5f});
    const Vector3 p = camera->WorldToScreenPoint(aWorld);
    return {p.x, p.y};
}

Gesture::Place ToolBotBase::At(const Vector3& aWorld)
{
    // The world point is copied but projected at each call, so the place follows the camera and
    // not an object that moves.
    return [aWorld] { return OnScreen(aWorld); };
}

Vector2 ToolBotBase::ScreenAt(Vector2 aRelative)
{
    return ScreenReader::ScreenSize() * aRelative;
}
} // namespace Kiln
