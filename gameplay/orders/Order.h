#pragma once
// Order: the order card a customer brings, on the card template the orders
// manager instantiates. It shows the order's name, price and preview model and
// carries the customer figure, who fades in when shown and out when the order
// is cancelled (every material of its skinned meshes, through
// "_Transparency", over one second of scaled time).
//
// The card's two buttons answer once per card: Accept hides the card, plays
// the customer's "Accept" and raises GameManager::OnOrderAccept with the
// order; Cancel hides card and customer and raises OnOrderCancel. A second
// tap (a double click, or a tap on the other button while the card hides) is
// ignored, so an order is never accepted twice. A card initialised without
// being shown carries the customer only (the order's end). Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "ui/common/EventHook.h"

#include <memory>
#include <vector>

namespace Anvil
{
class Animator;
class Renderer;
class Transform;
class UILabel;
} // namespace Anvil

namespace Kiln
{
class ScriptableOrder;
class UIButtonTrigger;

class Order : public Anvil::Component
{
  public:
    static constexpr const char* TransparencyProperty = "_Transparency";
    static constexpr float FadeTime = 1.f;

    Anvil::Ref<Anvil::Transform> customerHolder;
    Anvil::Ref<Anvil::Transform> previewHolder;
    Anvil::Ref<Anvil::Animator> customerAnim; // found on the instantiated customer
    Anvil::Ref<Anvil::Animator> orderAnim;    // the card's own animation ("Show", "Hide")
    Anvil::Ref<Anvil::UILabel> orderText;
    Anvil::Ref<Anvil::UILabel> orderCost;
    Anvil::Ref<UIButtonTrigger> acceptButton;
    Anvil::Ref<UIButtonTrigger> cancelButton;
    std::shared_ptr<ScriptableOrder> orderData; // the order shown

    // Shows aOrder; with aIsShown false only the customer comes (the card's animated part goes).
    void InitializeOrder(std::shared_ptr<ScriptableOrder> aOrder, bool aIsShown);
    // Replaces the customer with aOrder's and fades it in.
    void InitializeCutomer(const ScriptableOrder& aOrder);
    void ShowCustomerMesh();
    void HideModelMesh();
    void AcceptButton();
    void CancelButton();
    // Fades the materials of aRenderers to aTargetFade over FadeTime.
    Anvil::Routine StartFade(float aTargetFade, std::vector<Anvil::Ref<Anvil::Renderer>> aRenderers);

    // The customer figure under customerHolder, or null.
    [[nodiscard]] Anvil::GameObject* Customer() const;
    // A button was answered since the card was initialised.
    [[nodiscard]] bool IsAnswered() const { return _answered; }

    void Awake() override;
    void OnDestroy() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<Order>& aType);

  private:
    void StartCustomerFade(float aTarget);
    static void Play(Anvil::Animator* aAnimator, const char* aState);

    EventHook _accept;
    EventHook _cancel;
    bool _answered = false;
};
} // namespace Kiln
