#include "autoplay/tools/GestureToolBot.h"

#include "platform/scene/Component.h"

namespace Kiln
{
void GestureToolBot::Enter(BotContext& aContext)
{
    aContext.input.Release();
    _gesture.Clear();
}

void GestureToolBot::Act(BotContext& aContext)
{
    Anvil::Component* tool = ToolAtWork(ToolType());
    if (!tool) return;
    if (tool != _tool.Get())
    {
        _tool = tool;
        _gesture.Clear();
        aContext.input.Release();
        _step = nullptr;
        _stepIndex = -1;
        _attempt = 0;
        _ready = 0.f;
        Reset();
    }
    if (_gesture.Step(aContext.input, aContext.deltaTime)) return;
    PlayTool(aContext, *tool);
}

bool GestureToolBot::ReadyFor(const void* aStep, bool aReady, float aSettle, float aDelta)
{
    // A person looks once the view has come to rest: a camera still blending moves the piece under the
    // finger.
    if (!aReady || !ViewSettled())
    {
        _ready = 0.f;
        return false;
    }
    if (aStep != _step)
    {
        _step = aStep;
        ++_stepIndex;
        _attempt = 0;
    }
    _ready += aDelta;
    if (_ready < aSettle) return false;
    _ready = 0.f;
    return true;
}
} // namespace Kiln
