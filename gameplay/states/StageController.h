#pragma once
// StageController: the level's own part of the camera and order set-up.
// When it starts it drops the cameras of levels that are gone from the
// camera manager, adds this level's cameras (stageCams), listens to the game
// state, and picks the order the level offers: index (displayLevelIndex - 1)
// modulo the size of the level's order pool, when the level has one (a
// level without orders offers nothing). NumStepCamera counts camera
// positions reached, for the ruler line. Main thread only.
#include "core/scene/Singleton.h"
#include "gameplay/states/GameManager.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefField.h"

#include <vector>

namespace Anvil
{
class GameObject;
}

namespace Kiln
{
class IOrderPool;
class OrderController;

class StageController : public Loom::Singleton<StageController>
{
  public:
    int NumStepCamera = 0;
    Anvil::Ref<OrderController> currentLevel; // the order level in play, set by the orders manager
    std::vector<Anvil::Ref<Anvil::GameObject>> stageCams; // this level's camera objects

    // The order index a level offers for the shown level number, in [0, aPoolSize); -1 for no pool.
    [[nodiscard]] static int OfferedOrder(int aDisplayLevelIndex, int aPoolSize);
    // The level's order pool, or null when the level has no orders.
    [[nodiscard]] static IOrderPool* FindOrderPool();

    void Start() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<StageController>& aType);

  private:
    void OnGameStateChange(GameManager::GameStates aState);
};
} // namespace Kiln
