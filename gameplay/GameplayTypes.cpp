#include "gameplay/GameplayTypes.h"

#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/states/CameraManager.h"
#include "gameplay/states/CameraTriger.h"
#include "gameplay/states/GameManager.h"
#include "gameplay/states/ManagerEpisode.h"
#include "gameplay/states/StageController.h"
#include "gameplay/states/StartController.h"
#include "gameplay/ui/Ads.h"
#include "gameplay/ui/NewTools.h"
#include "gameplay/ui/Setting.h"
#include "gameplay/ui/UIManager.h"
#include "gameplay/workobjects/ActivityController.h"
#include "gameplay/workobjects/ToolStepTrigger.h"
#include "platform/scene/RefField.h"

namespace Kiln
{
void RegisterGameplayTypes()
{
    using Anvil::RegisterComponent;
    using Anvil::TypeRegistry;
    using States = GameManager::GameStates;

    TypeRegistry::RegisterEnum<States>("GameManager.GameStates", {{"Stage", States::Stage},
                                                                  {"Start", States::Start},
                                                                  {"GamePlay", States::GamePlay},
                                                                  {"Order", States::Order},
                                                                  {"Finish", States::Finish},
                                                                  {"Paused", States::Paused}});
    RegisterComponent<GameManager>("GameManager");
    RegisterComponent<CameraManager>("CameraManager");
    RegisterComponent<StageController>("StageController");
    RegisterComponent<StartController>("StartController");
    RegisterComponent<CameraTriger>("CameraTriger");
    RegisterComponent<ManagerEpisode>("ManagerEpisode");
    RegisterComponent<UIManager>("UIManager");
    RegisterComponent<Setting>("Setting");
    RegisterComponent<Ads>("Ads");
    RegisterComponent<NewTools>("NewTools");
    RegisterComponent<ToolStepTrigger>("ToolStepTrigger");
    RegisterComponent<ActivityController>("ActivityController");
    RegisterComponent<ScoreManager>("ScoreManager");
}
} // namespace Kiln
