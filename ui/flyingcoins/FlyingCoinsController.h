#pragma once
// FlyingCoinsController: the reward animation's controller and per-frame
// system. It owns the coin pool (copies made in advance from the view's list,
// grown by one coin per missing coin and never shrunk), starts batches of
// coins from one point to a target, reports each coin when it appears
// (EventCoinSpawn) and when it lands (EventCoinCollect), and calls the
// batch's one-shot completion callback when the count of coins still to land
// reaches 0. Only coins in flight are engine entities and are visited.
//
// A new batch replaces the outstanding count; coins of either batch count it
// down. Events and the callback run inside Execute and may start a new batch.
#include "core/engine/ISystem.h"
#include "core/engine/LoomNode.h"
#include "core/engine/LoomNodeList.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/scene/Ref.h"
#include "shell/menu/IController.h"

#include <functional>
#include <vector>

namespace Anvil
{
class Camera;
}

namespace Loom
{
template <typename T> class LoomInjectBuilder;
}

namespace Kiln
{
class FlyingCoin;
class FlyingCoinsView;
class Game;

class FlyingCoinsController : public IController, public Loom::ISystem, public Loom::IExecuteSystem
{
  public:
    using FlyingCoinDelegate = std::function<void()>;
    using CoinNode = Loom::LoomNode<FlyingCoin>;

    Anvil::Event<> EventCoinSpawn;   // once per coin, when it becomes visible
    Anvil::Event<> EventCoinCollect; // once per coin, when it reaches its target
    Kiln::Game* Game = nullptr;      // injected

    // aAmount coins from aSpawnPos to aTargetPos, both positions in the coin container.
    FlyingCoinsController& SpawnCoins(int aAmount, const Anvil::Vector3& aSpawnPos,
                                      const Anvil::Vector3& aTargetPos);
    // The same from a world position (converted through the main camera) to a container position.
    FlyingCoinsController& SpawnCoinsWorld(int aAmount, const Anvil::Vector3& aSpawnPos,
                                           const Anvil::Vector3& aTargetPos);
    // The end-of-batch callback, replacing an earlier one.
    FlyingCoinsController& OnComplete(FlyingCoinDelegate aCallback);
    [[nodiscard]] Anvil::Vector3 ConvertToUICoordinates(const Anvil::Vector3& aWorldPosition) const;

    // The overlay is always there; coins show only while they fly.
    void Show() override {}
    void Hide() override {}

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    [[nodiscard]] FlyingCoinsView* View() const { return _view.Get(); }
    [[nodiscard]] int PoolSize() const { return static_cast<int>(_coinsPool.size()); }
    [[nodiscard]] int CoinsInFlight() const { return _coinNodes ? _coinNodes->Count() : 0; }
    [[nodiscard]] int SpawnCount() const { return _spawnCount; }

    static void DeclareInjections(Loom::LoomInjectBuilder<FlyingCoinsController>& aType);

  private:
    void InitializePools();
    // A copy of aItem's template under the container, inactive, appended to the pool.
    FlyingCoin* AddToPool(std::size_t aItem);
    FlyingCoin* GetCoin();
    void UpdateCoins();

    Anvil::Ref<FlyingCoinsView> _view;
    std::vector<Anvil::Ref<FlyingCoin>> _coinsPool;
    Loom::LoomNodeList<CoinNode>* _coinNodes = nullptr;
    FlyingCoinDelegate _completeCallback;
    int _spawnCount = 0;
    // A batch of which no coin could be made ends on the next frame, so nobody waits for it for ever.
    bool _endWithoutCoins = false;
    Anvil::Ref<Anvil::Camera> _worldCamera;
};
} // namespace Kiln
