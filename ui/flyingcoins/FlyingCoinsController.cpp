/*
 * Keeps a pool of coins and plays batches of them. SpawnCoins takes free coins, launches them and
 * makes them engine entities, which puts them into the node list that Execute walks each frame.
 * There every coin is stepped, announced when it appears, and on landing freed, removed from the
 * engine and subtracted from the batch count. AddedToEngine has to run first, since it supplies
 * the view, the node list and the pool.
 */
#include "ui/flyingcoins/FlyingCoinsController.h"

#include "core/engine/LoomEngine.h"
#include "core/inject/LoomInject.h"
#include "core/log/L.h"
#include "platform/base/OneShot.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "shell/game/Game.h"
#include "ui/common/ScreenView.h"
#include "ui/flyingcoins/FlyingCoin.h"
#include "ui/flyingcoins/FlyingCoinsView.h"
#include "ui/resize/VirtualScreen.h"

namespace Kiln
{
using namespace Anvil;
using Loom::L;
using Loom::LoomEngine;

void FlyingCoinsController::DeclareInjections(Loom::LoomInjectBuilder<FlyingCoinsController>& aType)
{
    aType.Field(&FlyingCoinsController::Game);
}

void FlyingCoinsController::AddedToEngine()
{
    // Injection comes first because the view is created under the root taken from Game.
    Loom::LoomInject::Inject(this);
    _coinNodes = &LoomEngine::GetNodes<CoinNode>();
    _worldCamera = Ref<Camera>(Camera::Main());
    _view = ScreenView::Create<FlyingCoinsView>(Game ? Game->UiRoot() : nullptr, "FlyingCoinsView",
                                                ScreenView::Placement::AnchoredActive);
    InitializePools();
}

void FlyingCoinsController::RemovedFromEngine()
{
    _coinNodes = nullptr;
    for (Ref<FlyingCoin>& coin : _coinsPool)
        if (FlyingCoin* c = coin.Get()) Object::Destroy(&c->GetGameObject());
    _coinsPool.clear();
    ScreenView::Destroy(_view);
}

FlyingCoin* FlyingCoinsController::AddToPool(std::size_t aItem)
{
    FlyingCoinsView* view = _view.Get();
    if (!view || aItem >= view->coins.size()) return nullptr;
    Transform* container = view->Container();
    GameObject* copy =
        view->coins[aItem].template_.Instantiate(container ? container : &view->GetTransform(), false);
    FlyingCoin* coin = copy ? copy->GetComponent<FlyingCoin>() : nullptr;
    // L::Assert is used here with the failure as its condition: it returns true when the coin is
    // missing, the reverse of the standard assert.
    if (L::Assert(coin == nullptr, "FlyingCoinsView: coin template \"" + view->coins[aItem].template_.Path() +
                                       "\" makes no FlyingCoin"))
    {
        if (copy) Object::Destroy(copy);
        return nullptr;
    }
    if (L::Assert(!copy->GetComponent<Loom::LoomEntity>(),
                  "FlyingCoinsView: coin template \"" + view->coins[aItem].template_.Path() +
                      "\" has no LoomEntity; one is added so the coin can fly"))
        copy->AddComponent<Loom::LoomEntity>();
    // The copy waits inactive; Spawn activates it.
    copy->SetActive(false);
    _coinsPool.emplace_back(coin);
    return coin;
}

void FlyingCoinsController::InitializePools()
{
    _coinsPool.clear();
    FlyingCoinsView* view = _view.Get();
    if (!view) return;
    L::Assert(!view->Container(),
              "FlyingCoinsView: coinsContainerRef is missing; the coins live under the view.");
    for (std::size_t item = 0; item < view->coins.size(); ++item)
        for (int i = 0; i < view->coins[item].quantity; ++i)
            if (!AddToPool(item)) break;
}

// Takes the first free coin in pool order. When all are busy the pool grows from the view's first
// item, whichever templates the other coins came from.
FlyingCoin* FlyingCoinsController::GetCoin()
{
    for (Ref<FlyingCoin>& coin : _coinsPool)
        if (FlyingCoin* c = coin.Get(); c && c->IsFree()) return c;
    return AddToPool(0);
}

FlyingCoinsController& FlyingCoinsController::SpawnCoins(int aAmount, const Vector3& aSpawnPos,
                                                         const Vector3& aTargetPos)
{
    int spawned = 0;
    for (int i = 0; i < aAmount; ++i)
    {
        FlyingCoin* coin = GetCoin();
        if (!coin) break;
        // Spawn marks the coin as busy, so the next GetCoin in this loop passes over it.
        coin->Spawn(aSpawnPos, aTargetPos);
        LoomEngine::AddEntity(coin->GetGameObject().GetComponent<Loom::LoomEntity>());
        ++spawned;
    }
    // Coins that could not be made would never land: count only the ones in the air, so the batch still ends.
    L::Assert(spawned < aAmount, "FlyingCoinsController: " + std::to_string(aAmount - spawned) +
                                     " coins could not be made (no coin template in the view)");
    _spawnCount = spawned;
    // Asking for 5 and making none sets the flag; asking for 0 leaves it false.
    _endWithoutCoins = aAmount > 0 && spawned == 0;
    return *this;
}

FlyingCoinsController& FlyingCoinsController::SpawnCoinsWorld(int aAmount, const Vector3& aSpawnPos,
                                                              const Vector3& aTargetPos)
{
    return SpawnCoins(aAmount, ConvertToUICoordinates(aSpawnPos), aTargetPos);
}

// Can be chained after SpawnCoins and still be in time, since completion is signalled only from
// Execute.
FlyingCoinsController& FlyingCoinsController::OnComplete(FlyingCoinDelegate aCallback)
{
    _completeCallback = std::move(aCallback);
    return *this;
}

Vector3 FlyingCoinsController::ConvertToUICoordinates(const Vector3& aWorldPosition) const
{
    return VirtualScreen::WorldToUI(_worldCamera.Get(), Game ? Game->UiRoot() : nullptr, aWorldPosition);
}

void FlyingCoinsController::Execute()
{
    UpdateCoins();
}

void FlyingCoinsController::UpdateCoins()
{
    if (_endWithoutCoins)
    {
        // Cleared before the call, because the callback may start another batch that sets it
        // again.
        _endWithoutCoins = false;
        CallOnce(_completeCallback);
    }
    if (!_coinNodes) return;
    const float dt = Time::DeltaTime();
    // Walks downwards because landing coins leave the list during the loop, and removing one must
    // not shift those still to be visited.
    for (int i = _coinNodes->Count() - 1; i >= 0; --i)
    {
        if (i >= _coinNodes->Count()) continue; // a listener ended coins of this walk
        FlyingCoin* coin = _coinNodes->Item(i)->Component1;
        coin->UpdateLogic(dt);
        // UpdateLogic changes state at most once per call, so Spawn cannot slip by unseen between
        // two checks. The previous state is updated only here and reset by the coin's Spawn, which
        // gives one event per launch.
        if (coin->CurrentState() == FlyingCoin::State::Spawn && coin->PrevState() != FlyingCoin::State::Spawn)
        {
            coin->SetPrevState(FlyingCoin::State::Spawn);
            EventCoinSpawn.Raise();
        }
        if (coin->CurrentState() == FlyingCoin::State::Finish)
        {
            // The coin is free and out of the engine before the event is raised, so a listener
            // that starts a new batch can launch this same coin again and its new entry is not
            // removed afterwards.
            coin->Free();
            LoomEngine::RemoveEntity(coin->GetGameObject().GetComponent<Loom::LoomEntity>());
            EventCoinCollect.Raise();
            // For a batch of 3 the count goes 2, 1, 0, and the third landing calls the callback.
            if (--_spawnCount <= 0) CallOnce(_completeCallback);
        }
    }
}
} // namespace Kiln
