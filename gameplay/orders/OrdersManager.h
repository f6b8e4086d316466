#pragma once
// Orders of the workshop.
//
// OrdersManager (a scene singleton of the level, on its Stage) offers the
// level's orders one at a time on an order card, reacts to the card's accept
// and cancel, instantiates the order level of an accepted order, resumes an
// order that was in progress when the game was closed, and computes the
// overall result of a finished order. Its companions in this folder:
//  - ScriptableOrder, the designer-made order (data asset);
//  - Order, the card with the customer figure;
//  - OrderController, on the order level, walking through its work objects;
//  - OrderProgress, the order's progress in percent on the stars screen.
//
// Flow: the level's StageController picks the offered order ((displayLevelIndex
// - 1) modulo the pool). Entering Order shows the card; cancel walks on
// through the pool; accept instantiates the order level, clears the order's
// fields of the saved record (orderIndex becomes the order's pool position)
// and enters GamePlay a second later. Entering Stage resumes the saved order
// at its saved work object. A saved order index the pool does not hold any
// more (the content changed between versions) is clamped into the pool with a
// warning. The manager listens to GameManager's static events for as long as
// it lives. Main thread only.
#include "core/scene/Singleton.h"
#include "gameplay/orders/IOrderPool.h"
#include "gameplay/states/GameManager.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Prefab.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "ui/debriefing/IOrderReward.h"

#include <memory>
#include <vector>

namespace Anvil
{
class GameObject;
}

namespace Kiln
{
class Order;
class OrderController;
class ScriptableOrder;

class OrdersManager : public Loom::Singleton<OrdersManager>, public IOrderPool, public IOrderReward
{
  public:
    static constexpr float DefaultStarsTreshold = 2.5f;
    static constexpr float PlayDelay = 1.f;          // accept or resume to GamePlay
    static constexpr float CancelDestroyDelay = 1.f; // the cancelled card goes
    static constexpr float CancelShowDelay = 1.1f;   // and the next one comes
    static constexpr float ReactionDelay = 0.2f;     // the customer reacts to the finished order

    Anvil::Prefab orderPref;                                 // the order card (carries Order)
    std::vector<Anvil::AssetRef<ScriptableOrder>> orderPool; // the level's orders
    Anvil::Ref<Anvil::GameObject> currentOrder;              // the card on screen
    float starsTreshold = DefaultStarsTreshold;              // overall stars from which the result is good
    bool IsGood = false;                                     // the last overall result was good
    int orderIndex = 0; // the offered order; grows with every cancel, used modulo the pool

    void ShowOrder();
    void AcceptOrder(ScriptableOrder* aTargetOrder);
    void CancelOrder();
    void ResumeOrder();
    // totalStars over the graded work objects (all but the finishing one); stores finishStars.
    float GetOverallStars();
    // The preview of the result: the good one when the overall stars reach the threshold.
    Anvil::Prefab GetResultPreview();
    // The customer comes back for the finished order and reacts to the result.
    void OrderFinishCustomer();

    // The order at a saved pool position, clamped into the pool (with a warning when aWarn); null
    // for an empty pool.
    [[nodiscard]] std::shared_ptr<ScriptableOrder> SavedOrder(int aSavedIndex, bool aWarn = false) const;
    // aSavedIndex clamped into a pool of aPoolSize; -1 for an empty pool.
    [[nodiscard]] static int ClampOrderIndex(int aSavedIndex, int aPoolSize);
    // The pool position of aOrder, or -1.
    [[nodiscard]] int PoolPosition(const ScriptableOrder* aOrder) const;
    // totalStars / (aWorkObjects - 1), the finishing work object earning none; 0 with nothing graded.
    [[nodiscard]] static float OverallStars(int aTotalStars, int aWorkObjects);
    // The card's Order component, or null.
    [[nodiscard]] Order* CurrentCard() const;

    // IOrderPool
    [[nodiscard]] int OrderCount() const override { return static_cast<int>(orderPool.size()); }
    void SetOfferedOrder(int aOrderIndex) override { orderIndex = aOrderIndex; }
    // IOrderReward
    [[nodiscard]] std::optional<int> CurrentOrderCost() const override;

    void Start() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<OrdersManager>& aType);

  private:
    void StateHandler(GameManager::GameStates aState);
    // Instantiates aOrder's level at its own placement and hands it to the stage.
    OrderController* StartOrderLevel(const ScriptableOrder& aOrder);
    void EnterGamePlayLater();
    // A card for aOrder under the manager, replacing none.
    Order* MakeCard(std::shared_ptr<ScriptableOrder> aOrder, bool aIsShown);
};
} // namespace Kiln
