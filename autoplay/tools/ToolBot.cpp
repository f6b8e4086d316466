/*
 * Matches a bot to the tool in play and spreads a tap over two frames. Handles claims the frame
 * while the situation is Working and a view of the bot's type is active. Act then either lifts a
 * finger that is still down or passes the tool to Work, where Tap may press again.
 */
#include "autoplay/tools/ToolBot.h"

#include "autoplay/ScreenReader.h"
#include "gameplay/states/GameManager.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/vcam/CameraBrain.h"

#include <string>

namespace Kiln
{
Anvil::Component* ToolBot::ToolAtWork(const char* aToolType)
{
    return ScreenReader::ActiveView(aToolType);
}

bool ToolBot::ViewSettled()
{
    const Anvil::Camera* camera = Anvil::Camera::Main();
    const auto* brain = camera ? camera->GetGameObject().GetComponent<Anvil::CameraBrain>() : nullptr;
    const GameManager* game = GameManager::Instance();
    // A missing camera, brain or game manager counts as settled, so a scene without them does not
    // hold the bot back.
    return (!brain || !brain->IsBlending()) &&
           (!game || game->GameState() == GameManager::GameStates::GamePlay);
}

bool ToolBot::Handles(const BotContext& aContext) const
{
    return aContext.situation == Situation::Working && ToolAtWork(_toolType) != nullptr;
}

void ToolBot::Act(BotContext& aContext)
{
    // A press is always followed by its release on the next frame.
    if (aContext.input.IsDown())
    {
        aContext.input.Release();
        return;
    }
    if (Anvil::Component* tool = ToolAtWork(_toolType)) Work(*tool, aContext);
}

void ToolBot::Tap(BotContext& aContext, Anvil::Vector2 aScreen)
{
    aContext.input.Press(aScreen);
    Anvil::Log::Info(std::string("Autoplay ► tap (") + _name + ") at frame " +
                     std::to_string(Anvil::Time::FrameCount()));
}
} // namespace Kiln
