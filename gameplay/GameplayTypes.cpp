/*
 * Binds gameplay classes to the text names by which designer data refers to them. A single
 * function makes the registrations: the game states as an enum, the scene classes as components,
 * and ScriptableOrder as an asset type. The strings are a contract with other code as well as with
 * the data: the order data check finds component types by the same names, and its component lookup
 * returns nothing for a name that is not registered.
 */
#include "gameplay/GameplayTypes.h"

#include "gameplay/orders/Order.h"
#include "gameplay/orders/OrderController.h"
#include "gameplay/orders/OrderProgress.h"
#include "gameplay/orders/OrdersManager.h"
#include "gameplay/orders/ScriptableOrder.h"
#include "gameplay/scoring/IconTools.h"
#include "gameplay/scoring/ProgressBar.h"
#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/scoring/StarSequencer.h"
#include "gameplay/stars/StarsView.h"
#include "gameplay/stars/UIModelView.h"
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
#include "gameplay/workobjects/ActivityMover.h"
#include "gameplay/workobjects/ToolStepTrigger.h"
#include "gameplay/workobjects/WorkObjectController.h"
#include "platform/scene/RefField.h"

namespace Kiln
{
void RegisterGameplayTypes()
{
    using Anvil::RegisterComponent;
    using Anvil::TypeRegistry;
    using States = GameManager::GameStates;

    // Each state is paired with its spelling in the data, so an enumerator can be renamed in C++
    // without touching the data as long as its string stays.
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
    // The string has the same single-g spelling as the class; data must use exactly this form.
    RegisterComponent<CameraTriger>("CameraTriger");
    RegisterComponent<ManagerEpisode>("ManagerEpisode");
    RegisterComponent<UIManager>("UIManager");
    RegisterComponent<Setting>("Setting");
    RegisterComponent<Ads>("Ads");
    RegisterComponent<NewTools>("NewTools");
    // Orders, work objects and scoring.
    TypeRegistry::Register<ScriptableOrder>("ScriptableOrder").isAsset = true;
    // CheckScene looks for "OrdersManager" on scene nodes and for "Order" on the card's root, so
    // renaming either string means changing the check too.
    RegisterComponent<OrdersManager>("OrdersManager");
    RegisterComponent<Order>("Order");
    RegisterComponent<OrderController>("OrderController");
    RegisterComponent<OrderProgress>("OrderProgress");
    // OrderDataCheck descends an order level by the names "OrderController",
    // "WorkObjectController", "ActivityController" and "ToolStepTrigger".
    RegisterComponent<WorkObjectController>("WorkObjectController");
    RegisterComponent<ToolStepTrigger>("ToolStepTrigger");
    RegisterComponent<ActivityController>("ActivityController");
    RegisterComponent<ActivityMover>("ActivityMover");
    RegisterComponent<ScoreManager>("ScoreManager");
    RegisterComponent<IconTools>("IconTools");
    RegisterComponent<ProgressBar>("ProgressBar");
    RegisterComponent<StarSequencer>("StarSequencer");
    // The stars screen.
    RegisterComponent<UIModelView>("UIModelView");
    RegisterComponent<StarsView>("StarsView");
}
} // namespace Kiln
