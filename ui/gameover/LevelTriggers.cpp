/*
 * Ends a level when a collider enters one of two volumes. Both clear the play screens at once
 * through EndLevelScreens, then open their own result screen after a delay.
 */
#include "ui/gameover/LevelTriggers.h"

#include "core/delayed/LoomDelayed.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "shell/menu/Menu.h"
#include "ui/debriefing/DebriefingController.h"
#include "ui/gameover/GameOverController.h"
#include "ui/gameover/PlayerMovement.h"
#include "ui/healthbars/HealthBarController.h"
#include "ui/ingame/InGameController.h"
#include "ui/popups/PopupNotifyController.h"
#include "ui/touchstick/TouchStickController.h"

namespace Kiln
{
void EndLevelScreens()
{
    // Each controller is looked up separately, so a missing one does not keep the others from
    // being hidden.
    if (auto* stick = MenuController<TouchStickController>()) stick->PutAway();
    if (auto* ingame = MenuController<InGameController>())
        ingame->ShowRestartButton(false).ShowProgressBar(false);
    if (auto* bars = MenuController<HealthBarController>()) bars->Hide();
}

void GameOverTrigger::OnTriggerEnter(Anvil::Collider& aOther)
{
    PlayerMovement* player = aOther.GetGameObject().GetComponent<PlayerMovement>();
    if (!player) return;
    // Health is taken before the test, so the entry that reaches exactly 0 already loses: from 100
    // the steps are 75, 50, 25, 0, and the fourth entry goes on.
    player->SetHealth(player->Health() - Damage);
    if (player->Health() > 0.f) return;
    if (auto* popup = MenuController<PopupNotifyController>()) popup->SetDescription("Oops!", 0).Show();
    EndLevelScreens();
    Loom::LoomDelayed::Call(ScreenDelay,
                            []
                            {
                                // Looked up when the delay ends, so no controller pointer is held
                                // across the wait.
                                if (auto* gameOver = MenuController<GameOverController>()) gameOver->Show();
                            });
}

void LevelCompleteTrigger::OnTriggerEnter(Anvil::Collider&)
{
    EndLevelScreens();
    Loom::LoomDelayed::Call(ScreenDelay,
                            []
                            {
                                if (auto* debriefing = MenuController<DebriefingController>())
                                    debriefing->Show();
                            });
}
} // namespace Kiln
