/*
 * Runs the payout at the end of a level and starts the next one. Show loads the save record and
 * attaches the claim listener; a claim launches the coins, whose spawn and collect events drive
 * the reward label and the cash bar; the landing callback then books the reward, writes the record
 * and schedules the level switch. _isClaiming spans the time from claim to landing and gates both
 * coin events. The flying coins and in-game controllers must exist earlier, since they are looked
 * up once in AddedToEngine.
 */
#include "ui/debriefing/DebriefingController.h"

#include "core/delayed/LoomDelayed.h"
#include "core/inject/LoomInject.h"
#include "core/log/L.h"
#include "platform/scene/SceneManager.h"
#include "shell/game/Game.h"
#include "shell/levels/LevelManager.h"
#include "shell/menu/Menu.h"
#include "ui/common/LevelFlow.h"
#include "ui/common/ScreenView.h"
#include "ui/debriefing/DebriefingView.h"
#include "ui/debriefing/IOrderReward.h"
#include "ui/flyingcoins/FlyingCoinsController.h"
#include "ui/ingame/InGameController.h"

#include <algorithm>

namespace Kiln
{
using namespace Anvil;
using Loom::L;

void DebriefingController::DeclareInjections(Loom::LoomInjectBuilder<DebriefingController>& aType)
{
    aType.Field(&DebriefingController::Game).Field(&DebriefingController::LevelManager);
}

void DebriefingController::AddedToEngine()
{
    Loom::LoomInject::Inject(this);
    _view = ScreenView::Create<DebriefingView>(Game ? Game->UiRoot() : nullptr, "DebriefingView");
    _coins = MenuController<FlyingCoinsController>();
    if (!L::Assert(_coins == nullptr, "DebriefingController needs the flying coins, created before it"))
    {
        // The handlers capture this, so the tokens are kept for RemovedFromEngine to unsubscribe
        // with.
        _spawnToken = _coins->EventCoinSpawn.Subscribe([this] { SpawnCoinHandler(); });
        _collectToken = _coins->EventCoinCollect.Subscribe([this] { CollectCoinHandler(); });
    }
    _ingame = MenuController<InGameController>();
    L::Assert(_ingame == nullptr, "DebriefingController needs the in-game screen, created before it");
    _saveBox = SaveBox();
}

void DebriefingController::RemovedFromEngine()
{
    if (_coins)
    {
        _coins->EventCoinSpawn.Unsubscribe(_spawnToken);
        _coins->EventCoinCollect.Unsubscribe(_collectToken);
    }
    _coins = nullptr;
    ScreenView::Destroy(_view);
}

int DebriefingController::CurrentOrderReward()
{
    // A level without orders (or with no order in progress) has nothing to pay out but the level's reward.
    const IOrderReward* orders = SceneManager::FindObjectOfType<IOrderReward>();
    // A missing orders object and a missing order both end as 0; a cost of -5 also gives 0, while
    // 120 stays 120.
    const std::optional<int> cost = orders ? orders->CurrentOrderCost() : std::nullopt;
    return std::max(0, cost.value_or(0));
}

void DebriefingController::Show()
{
    DebriefingView* view = _view.Get();
    _claim.Attach(view, &DebriefingView::EventClaim, [this] { ClaimHandler(); });
    if (view) view->SetRewardValue(static_cast<float>(CurrentOrderReward()));
    // Loaded anew on each Show, because CoinsLanded adds to this copy and writes it back; a stale
    // copy would overwrite newer progress.
    SaveBoxLoader::Load(_saveBox);
    if (view) view->Show();
}

void DebriefingController::Hide()
{
    _claim.Detach();
    if (DebriefingView* view = _view.Get()) view->Hide();
}

void DebriefingController::ClaimHandler()
{
    // Detached first, so that a second click while the button fades cannot start another payout.
    _claim.Detach();
    DebriefingView* view = _view.Get();
    if (view) view->HideClaimButton();
    if (_ingame) _ingame->SetCashValue(_saveBox.cashBalance).ShowCashBar(true);
    _isClaiming = true;
    const Vector3 from = view ? view->GetCoinsIconPosition() : Vector3(0, 0, 0);
    const Vector3 to = _ingame ? _ingame->GetCashBarPosition() : Vector3(0, 0, 0);
    if (_coins)
        _coins->SpawnCoins(CoinCount, from, to).OnComplete([this] { CoinsLanded(); });
    else
        CoinsLanded(); // nothing to fly: pay out at once rather than never
}

void DebriefingController::SpawnCoinHandler()
{
    // Coins spawned outside a claim must not clear the reward.
    if (!_isClaiming) return;
    if (DebriefingView* view = _view.Get()) view->SetRewardValue(0.f);
}

void DebriefingController::CollectCoinHandler()
{
    // Changes the bar's number, not the record. With 400 saved, 25 coins of 10 take the bar to
    // 650, the same sum CoinsLanded stores as 400 + 250.
    if (_isClaiming && _ingame) _ingame->SetCash(_ingame->Cash() + static_cast<float>(_denomination));
}

void DebriefingController::CoinsLanded()
{
    _isClaiming = false;
    if (_ingame) _ingame->ShowCashBar(false);
    Hide();
    _saveBox.cashBalance += _reward;
    _saveBox.levelIndex += 1;
    _saveBox.displayLevelIndex += 1;
    // Written before the delayed switch, so the reward and the new index do not depend on the next
    // level loading.
    SaveBoxLoader::Write(_saveBox);
    Loom::LoomDelayed::Call(0.5f, [this] { LoadNextLevel(); });
}

void DebriefingController::LoadNextLevel()
{
    LevelFlow::Switch(LevelManager, 0.f,
                      [this](Kiln::LevelManager& aLevels)
                      {
                          const int total = aLevels.TotalLevels();
                          // With 10 levels, indices 0 to 9 load directly; 10 falls through, is
                          // stored as 9 and leads to a random level. The next completion makes it
                          // 10 again, so random play goes on. With no levels, max(0, -1) stores 0.
                          if (_saveBox.levelIndex <= total - 1)
                          {
                              aLevels.UnloadCurrentAndLoad(_saveBox.levelIndex);
                              return;
                          }
                          // Every listed level played: stay on the last one (never below 0) and play a random
                          // one.
                          _saveBox.levelIndex = std::max(0, total - 1);
                          // Replaces the index past the end that CoinsLanded has already saved;
                          // displayLevelIndex is not pulled back.
                          SaveBoxLoader::Write(_saveBox);
                          aLevels.UnloadCurrentAndLoadRandom();
                      });
}
} // namespace Kiln
