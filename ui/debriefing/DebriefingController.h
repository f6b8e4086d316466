#pragma once
// DebriefingController: closes a completed level. It shows the finished
// order's reward; the claim button sends 25 coins from the popup's coin icon
// into the in-game cash bar (10 each, counted up from the saved balance)
// while the reward counts down; when the last coin lands the balance grows by
// 250 and the level indices by 1, the record is written, and 0.5 s later the
// next level replaces this one behind the transition screen, ending in the
// lobby. Past the last listed level the index stays on the last one and a
// random level is played.
#include "core/engine/ISystem.h"
#include "platform/base/Event.h"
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
class DebriefingView;
class FlyingCoinsController;
class Game;
class InGameController;
class LevelManager;

class DebriefingController : public IController, public Loom::ISystem
{
  public:
    static constexpr int _reward = 250;      // added to the saved balance per completed level
    static constexpr int _denomination = 10; // what one flying coin adds to the cash bar
    static constexpr int CoinCount = _reward / _denomination;

    Kiln::Game* Game = nullptr;                 // injected
    Kiln::LevelManager* LevelManager = nullptr; // injected

    void Show() override;
    void Hide() override;
    void ClaimHandler();
    void SpawnCoinHandler();
    void CollectCoinHandler();
    void AddedToEngine() override;
    void RemovedFromEngine() override;

    // The cost of the order in progress in the loaded level, 0 when there is none (or it is negative).
    [[nodiscard]] static int CurrentOrderReward();
    [[nodiscard]] DebriefingView* View() const { return _view.Get(); }
    [[nodiscard]] bool HasClaimListener() const { return _claim.IsAttached(); }
    static void DeclareInjections(Loom::LoomInjectBuilder<DebriefingController>& aType);

  private:
    void CoinsLanded();
    void LoadNextLevel();

    Anvil::Ref<DebriefingView> _view;
    FlyingCoinsController* _coins = nullptr;
    InGameController* _ingame = nullptr;
    EventHook _claim;
    Anvil::EventToken _spawnToken = 0;
    Anvil::EventToken _collectToken = 0;
    bool _isClaiming = false;
    SaveBox _saveBox;
};
} // namespace Kiln
