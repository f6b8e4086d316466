#pragma once
// The stars screen between two work objects of an order.
//
// StarsController (a screen controller of the menu registry, created by the
// bootstrap) shows StarsView when the order level has finished a work object
// (OrderController::TransitionWindow): the game pauses (state Paused; time
// runs on), the finished piece's preview, its stars and the order's progress
// come up, and the claim button continues: the screen hides, and a second
// later the in-game bars and the touch stick are back and the game returns
// to GamePlay (which rebuilds the level's progress bar) while the order level
// sets up the next work object. A repeated Show or a second claim subscribes
// nothing twice and continues once. The view is made from
// "UI/StarsView/StarsView" and lives with the controller. Main thread only.
#include "core/engine/ISystem.h"
#include "platform/scene/Ref.h"
#include "shell/menu/IController.h"
#include "shell/save/SaveBox.h"
#include "ui/common/EventHook.h"

namespace Loom
{
template <typename T> class LoomInjectBuilder;
}

namespace Kiln
{
class Game;
class InGameController;
class LevelManager;
class StarsView;

class StarsController : public IController, public Loom::ISystem
{
  public:
    static constexpr float ContinueDelay = 1.f; // from the claim to GamePlay

    Kiln::Game* Game = nullptr;                 // injected
    Kiln::LevelManager* LevelManager = nullptr; // injected

    void Show() override;
    void Hide() override;
    void AddedToEngine() override;
    void RemovedFromEngine() override;

    [[nodiscard]] StarsView* View() const { return _view.Get(); }
    [[nodiscard]] bool HasClaimListener() const { return _claim.IsAttached(); }
    [[nodiscard]] const SaveBox& Record() const { return _saveBox; }
    static void DeclareInjections(Loom::LoomInjectBuilder<StarsController>& aType);

  private:
    void ClaimHandler();
    void StarsClaimed();

    Anvil::Ref<StarsView> _view;
    InGameController* _ingame = nullptr;
    EventHook _claim;
    SaveBox _saveBox;
};
} // namespace Kiln
