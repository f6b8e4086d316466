#include "autoplay/bots/HoldingToolBot.h"

#include "gameplay/states/GameManager.h"
#include "platform/scene/Component.h"
#include "shell/menu/Menu.h"
#include "ui/touchstick/TouchStickController.h"

#include <algorithm>
#include <cmath>

namespace Kiln
{
using namespace Anvil;

bool HoldingToolBot::Handles(const BotContext& aContext) const
{
    if (aContext.situation == Situation::Loading || aContext.situation == Situation::Lobby) return false;
    const GameManager* game = GameManager::Instance();
    return game && game->GameState() == GameManager::GameStates::GamePlay && Tool() != nullptr;
}

Component* HoldingToolBot::Tool() const
{
    Component* tool = ScreenReader::Find(_toolType);
    return tool && tool->IsActiveAndEnabled() ? tool : nullptr;
}

Vector2 HoldingToolBot::StickHome()
{
    const Vector2 size = ScreenReader::ScreenSize();
    return {size.x * 0.5f, size.y * 0.25f};
}

TouchStickController* HoldingToolBot::Stick()
{
    return MenuController<TouchStickController>();
}

void HoldingToolBot::Steer(BotContext& aContext, float aTarget)
{
    const TouchStickController* stick = Stick();
    if (!stick || !aContext.input.IsDown()) return;
    // Pixels of slide per unit of deflection the stick answers with, roughly (its knob radius on
    // the 828-wide design is 110); the loop closes on what the stick reports.
    const float pixelsPerUnit = 110.f * ScreenReader::ScreenSize().x / 828.f;
    const float error = std::clamp(aTarget, -1.f, 1.f) - stick->Direction().x;
    if (std::fabs(error) < 0.01f) return;
    const Vector2 at = aContext.input.Position();
    aContext.input.MoveTo({at.x + error * pixelsPerUnit * 0.6f, at.y});
}
} // namespace Kiln
