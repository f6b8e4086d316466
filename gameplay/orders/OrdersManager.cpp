/*
 * Carries an order from offer to result: game state changes lead to a card being shown or a saved
 * order being resumed, and both acceptance and resume instantiate the order level and enter
 * GamePlay after a delay. The member orderIndex is the running offer counter, whereas the record's
 * orderIndex is a pool position. Grading reads the saved star total and the stage's current level,
 * then leaves its verdict in IsGood, which the preview and the customer's reaction read. So
 * StartOrderLevel has to come before grading, and grading before either use of the verdict.
 */
#include "gameplay/orders/OrdersManager.h"

#include "core/delayed/LoomDelayed.h"
#include "core/log/L.h"
#include "gameplay/orders/Order.h"
#include "gameplay/orders/OrderAnalytics.h"
#include "gameplay/orders/OrderController.h"
#include "gameplay/orders/ScriptableOrder.h"
#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/states/StageController.h"
#include "platform/base/Log.h"
#include "platform/data/Instantiate.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "services/analytics/StatsWrapper.h"
#include "services/analytics/TrackId.h"
#include "shell/menu/Menu.h"
#include "shell/save/SaveBox.h"
#include "ui/ingame/InGameController.h"
#include "ui/touchstick/TouchStickController.h"

#include <algorithm>
#include <string>

namespace Kiln
{
using namespace Anvil;
using Loom::L;

void OrdersManager::Reflect(TypeBuilder<OrdersManager>& aType)
{
    aType.Field("orderPref", &OrdersManager::orderPref)
        .Field("orderPool", &OrdersManager::orderPool)
        .Field("starsTreshold", &OrdersManager::starsTreshold)
        .Field("orderIndex", &OrdersManager::orderIndex);
}

void OrdersManager::Start()
{
    StatsWrapper::Track(TrackId::GameStarted);
    GameManager::OnOrderCancel().Subscribe(Watch(), [this] { CancelOrder(); });
    GameManager::OnOrderAccept().Subscribe(Watch(), [this](ScriptableOrder* aOrder) { AcceptOrder(aOrder); });
    GameManager::OnGameStateChange().Subscribe(Watch(), [this](GameManager::GameStates aState)
                                               { StateHandler(aState); });
    // The condition states the fault, so this reports an empty pool; the subscriptions stand
    // regardless, and ShowOrder and ResumeOrder each deal with an empty pool themselves.
    L::Assert(orderPool.empty(),
              "OrdersManager \"" + GetGameObject().GetName() + "\" has an empty order pool", "OrdersManager");
}

void OrdersManager::StateHandler(GameManager::GameStates aState)
{
    if (aState == GameManager::GameStates::Stage)
    {
        ResumeOrder();
        return;
    }
    if (aState != GameManager::GameStates::Order) return;
    if (auto* stick = MenuController<TouchStickController>())
        stick->SetEnable(false).SetVisible(false).Reset();
    if (auto* ingame = MenuController<InGameController>())
        ingame->ShowRestartButton(false).ShowProgressBar(false);
    ShowOrder();
}

int OrdersManager::ClampOrderIndex(int aSavedIndex, int aPoolSize)
{
    if (aPoolSize <= 0) return -1;
    return std::clamp(aSavedIndex, 0, aPoolSize - 1);
}

// Saved index 7 in a pool of 3 resolves to 2, and -4 to 0. Null can also come from a pool entry
// that holds no order.
std::shared_ptr<ScriptableOrder> OrdersManager::SavedOrder(int aSavedIndex, bool aWarn) const
{
    const int index = ClampOrderIndex(aSavedIndex, OrderCount());
    if (index < 0) return nullptr;
    if (aWarn && index != aSavedIndex)
        Log::Warning("OrdersManager ► the saved orderIndex " + std::to_string(aSavedIndex) +
                     " is outside the pool of " + std::to_string(OrderCount()) + " orders; resuming order " +
                     std::to_string(index));
    return orderPool[static_cast<std::size_t>(index)].Shared();
}

// Matches by address, not by name, and takes the first hit: an order listed at positions 0 and 2
// is found at 0. A null order matches nothing, not even an unset pool entry.
int OrdersManager::PoolPosition(const ScriptableOrder* aOrder) const
{
    for (std::size_t i = 0; i < orderPool.size(); ++i)
        if (aOrder && orderPool[i].Get() == aOrder) return static_cast<int>(i);
    return -1;
}

Order* OrdersManager::CurrentCard() const
{
    GameObject* card = currentOrder.Get();
    return card ? card->GetComponent<Order>() : nullptr;
}

std::optional<int> OrdersManager::CurrentOrderCost() const
{
    const Order* card = CurrentCard();
    if (!card || !card->orderData) return std::nullopt;
    return card->orderData->cost;
}

Order* OrdersManager::MakeCard(std::shared_ptr<ScriptableOrder> aOrder, bool aIsShown)
{
    GameObject* card = orderPref.Instantiate(&GetTransform());
    if (!card) return nullptr;
    // Recorded before the Order check, so a card without that component is still found and
    // destroyed by the next ShowOrder.
    currentOrder = Ref<GameObject>(card);
    Order* order = card->GetComponent<Order>();
    if (L::Assert(order == nullptr, "The order card \"" + card->GetName() + "\" carries no Order",
                  "OrdersManager"))
        return nullptr;
    order->InitializeOrder(std::move(aOrder), aIsShown);
    return order;
}

void OrdersManager::ShowOrder()
{
    if (GameObject* card = currentOrder.Get()) Object::Destroy(card);
    currentOrder = nullptr;
    if (orderPool.empty())
    {
        Log::Error("OrdersManager ► the level has no orders to offer", GetGameObject().GetName());
        return;
    }
    const int size = OrderCount();
    // orderIndex keeps growing and C++ keeps the sign in a remainder, hence the second step: in a
    // pool of 3, 7 gives 1 and -1 gives 2.
    const int index = ((orderIndex % size) + size) % size;
    MakeCard(orderPool[static_cast<std::size_t>(index)].Shared(), true);
}

// Without a level template the stage keeps its previous currentLevel. Once instantiation is tried,
// currentLevel is overwritten even when the controller is null, so later grading sees no level
// rather than the old one.
OrderController* OrdersManager::StartOrderLevel(const ScriptableOrder& aOrder)
{
    std::shared_ptr<const Template> level = aOrder.orderLevel.Shared();
    if (!level)
    {
        Log::Error("OrdersManager ► the order \"" + aOrder.orderName + "\" has no order level to make");
        return nullptr;
    }
    // With the level's own scene, so it goes when the level is unloaded.
    Scene* scene = GetGameObject().GetScene();
    GameObject* object = scene ? Anvil::Instantiate(*level, *scene) : Anvil::Instantiate(*level);
    OrderController* controller = object ? object->GetComponent<OrderController>() : nullptr;
    L::Assert(object && !controller,
              "The order level \"" + level->GetPath() + "\" carries no OrderController", "OrdersManager");
    if (StageController* stage = StageController::Instance())
        stage->currentLevel = Ref<OrderController>(controller);
    return controller;
}

void OrdersManager::EnterGamePlayLater()
{
    // The callback holds a Ref instead of this, since a raw pointer would dangle if the manager
    // were destroyed during the delay.
    Ref<OrdersManager> self(this);
    Loom::LoomDelayed::Call(PlayDelay,
                            [self]
                            {
                                // The level may have been left (restart) meanwhile.
                                if (!self) return;
                                if (GameManager* game = GameManager::Instance())
                                    game->SetGameState(GameManager::GameStates::GamePlay);
                            });
}

void OrdersManager::AcceptOrder(ScriptableOrder* aTargetOrder)
{
    if (L::Assert(aTargetOrder == nullptr, "OrdersManager: an order was accepted without an order",
                  "OrdersManager"))
        return;
    if (auto* stick = MenuController<TouchStickController>())
        stick->SetEnable(true).SetVisible(false).Reset();
    if (auto* ingame = MenuController<InGameController>())
        ingame->ShowRestartButton(true).ShowProgressBar(true);
    StartOrderLevel(*aTargetOrder);

    SaveBox record = SaveBoxLoader::Load();
    int position = PoolPosition(aTargetOrder);
    // The max(1, ...) below avoids a remainder by zero with an empty pool, where the clamp then
    // yields -1. Otherwise a counter of 7 with 3 orders saves 1.
    if (position < 0)
    {
        // Not one of this level's orders: keep the offered position, so a resume finds an order.
        position = ClampOrderIndex(orderIndex % std::max(1, OrderCount()), OrderCount());
        Log::Warning("OrdersManager ► the accepted order \"" + aTargetOrder->orderName +
                     "\" is not in the level's pool; saving position " + std::to_string(position));
    }
    // Loading the record and changing only these fields keeps the rest of it, such as
    // displayLevelIndex. The write comes before the delayed GamePlay, so the progress bar built on
    // that state reads work object 0.
    record.orderIndex = position;
    record.workObjectIndex = 0;
    record.activityIndex = 0;
    record.stars = 0;
    record.totalStars = 0;
    record.stepStars = 0;
    SaveBoxLoader::Write(record);
    EnterGamePlayLater();
    StatsWrapper::Track(TrackId::LevelStart,
                        OrderAnalytics::OrderProperties(orderIndex, record.displayLevelIndex));
}

void OrdersManager::CancelOrder()
{
    GameObject* card = currentOrder.Get();
    if (!card) return;
    ++orderIndex;
    // The old card stays for 1 s and its successor follows at 1.1 s. orderIndex has already moved
    // on, so the delayed ShowOrder picks the next order.
    Object::Destroy(card, CancelDestroyDelay);
    Invoke([this] { ShowOrder(); }, CancelShowDelay);
}

void OrdersManager::ResumeOrder()
{
    SaveBox record = SaveBoxLoader::Load();
    // Resuming goes back to activity 0 of the saved work object, while the work object index and
    // the stars earned so far are kept.
    record.activityIndex = 0;
    SaveBoxLoader::Write(record);
    const std::shared_ptr<ScriptableOrder> order = SavedOrder(record.orderIndex, true);
    if (!order)
    {
        Log::Error("OrdersManager ► the level has no orders to resume", GetGameObject().GetName());
        return;
    }
    StartOrderLevel(*order);
    EnterGamePlayLater();
    GetOverallStars();
}

// 8 stars over 4 work objects give 8 / 3, about 2.67; the cast to float keeps integer division
// from making that 2.
float OrdersManager::OverallStars(int aTotalStars, int aWorkObjects)
{
    // The finishing work object earns no stars; an order level of it alone has nothing graded.
    const int graded = aWorkObjects - 1;
    if (graded <= 0) return 0.f;
    return static_cast<float>(aTotalStars) / static_cast<float>(graded);
}

float OrdersManager::GetOverallStars()
{
    SaveBox record = SaveBoxLoader::Load();
    const StageController* stage = StageController::Instance();
    const OrderController* level = stage ? stage->currentLevel.Get() : nullptr;
    if (!level) Log::Warning("OrdersManager ► no order level to grade; the overall stars are 0");
    const float result =
        level ? OverallStars(record.totalStars, static_cast<int>(level->workObjects.size())) : 0.f;
    record.finishStars = ScoreManager::RoundHalfEven(result);
    SaveBoxLoader::Write(record);
    Log::Info("OVERALL :" + std::to_string(result));
    // Judged on the unrounded result, threshold included: with the default 2.5, 5 stars over 2
    // graded work objects are still good.
    IsGood = result >= starsTreshold;
    return result;
}

Prefab OrdersManager::GetResultPreview()
{
    // Called for its effect on IsGood, which Preview takes below.
    GetOverallStars();
    const Order* card = CurrentCard();
    // The card's order has priority; ResumeOrder makes no card, so then the saved pool position
    // supplies the order. The shared pointer keeps the order alive while preview points into it.
    std::shared_ptr<ScriptableOrder> order =
        card && card->orderData ? card->orderData : SavedOrder(SaveBoxLoader::Load().orderIndex);
    const Prefab* preview = order ? order->Preview(IsGood) : nullptr;
    return preview ? *preview : Prefab();
}

void OrdersManager::OrderFinishCustomer()
{
    const SaveBox record = SaveBoxLoader::Load();
    StatsWrapper::Track(TrackId::LevelCompleted,
                        OrderAnalytics::OrderProperties(orderIndex, record.displayLevelIndex));
    Order* card = CurrentCard();
    // A resumed order has no card yet, so one is made here, with aIsShown false, to carry the
    // customer.
    if (!card) card = MakeCard(SavedOrder(record.orderIndex, true), false);
    if (!card || !card->orderData) return;
    card->InitializeCutomer(*card->orderData);
    Invoke(
        [this]
        {
            // Every graded work object is done by now: the reaction follows the final result.
            GetOverallStars();
            Log::Info(std::string("IS GOOD: ") + (IsGood ? "True" : "False"));
            // Looked up again because the card may have been destroyed or replaced during the
            // delay.
            if (Order* shown = CurrentCard())
                if (Animator* customer = shown->customerAnim.Get()) customer->Play(IsGood ? "Happy" : "Sad");
        },
        ReactionDelay);
}
} // namespace Kiln
