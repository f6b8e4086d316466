/*
 * Runs one order card from display to answer. InitializeOrder stores the order and brings in the
 * customer figure; a shown card then gets its preview and its opening animation. Fading in and
 * fading out both go through StartCustomerFade, which gathers the figure's renderers and either
 * starts the fade routine or writes the final value directly. The two button handlers share
 * _answered, so whichever runs first settles the card until InitializeOrder clears the flag.
 */
#include "gameplay/orders/Order.h"

#include "core/extensions/LoomMath.h"
#include "core/log/L.h"
#include "gameplay/orders/ScriptableOrder.h"
#include "gameplay/orders/WorldCanvas.h"
#include "gameplay/states/GameManager.h"
#include "platform/base/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UILabel.h"
#include "ui/buttons/UIButtonTrigger.h"

#include <algorithm>
#include <string>

namespace Kiln
{
using namespace Anvil;

void Order::Reflect(TypeBuilder<Order>& aType)
{
    // customerAnim and orderData are not fields of the data: InitializeCutomer and InitializeOrder
    // fill them at run time.
    aType.Field("customerHolder", &Order::customerHolder)
        .Field("previewHolder", &Order::previewHolder)
        .Field("orderAnim", &Order::orderAnim)
        .Field("orderText", &Order::orderText)
        .Field("orderCost", &Order::orderCost)
        .Field("acceptButton", &Order::acceptButton)
        .Field("cancelButton", &Order::cancelButton);
}

void Order::Awake()
{
    WorldCanvas::Attach(GetGameObject());
    // Both handlers capture this, so OnDestroy detaches them before the card goes away.
    _accept.Attach(acceptButton.Get(), &UIButtonTrigger::EventClick, [this] { AcceptButton(); });
    _cancel.Attach(cancelButton.Get(), &UIButtonTrigger::EventClick, [this] { CancelButton(); });
}

void Order::OnDestroy()
{
    _accept.Detach();
    _cancel.Detach();
}

void Order::Play(Animator* aAnimator, const char* aState)
{
    if (aAnimator) aAnimator->Play(aState);
}

GameObject* Order::Customer() const
{
    const Transform* holder = customerHolder.Get();
    if (!holder) return nullptr;
    // Dead children are skipped, so once InitializeCutomer has destroyed the old figure, the fade
    // picks up the new one.
    for (Transform* child : holder->Children())
        if (child->GetGameObject().IsAlive()) return &child->GetGameObject();
    return nullptr;
}

void Order::InitializeOrder(std::shared_ptr<ScriptableOrder> aOrder, bool aIsShown)
{
    orderData = std::move(aOrder);
    _answered = false;
    if (!orderData)
    {
        Log::Error("Order ► no order to show on the card", GetGameObject().GetName());
        return;
    }
    // The customer is set up before aIsShown is tested, because a card that is not shown still
    // carries the figure.
    InitializeCutomer(*orderData);
    if (UILabel* text = orderText.Get()) text->SetText(orderData->orderName);
    if (UILabel* cost = orderCost.Get()) cost->SetText(std::to_string(orderData->cost));
    if (!aIsShown)
    {
        if (Animator* card = orderAnim.Get()) card->GetGameObject().SetActive(false);
        return;
    }
    // The first preview model is the one shown; an empty list leaves the card without a preview.
    if (Transform* holder = previewHolder.Get(); holder && !orderData->previewModels.empty())
        if (GameObject* preview = orderData->previewModels.front().Instantiate(holder))
            preview->GetTransform().SetLocalScale(Vector3(orderData->previewScale));
    Play(orderAnim.Get(), "Show");
}

void Order::InitializeCutomer(const ScriptableOrder& aOrder)
{
    Transform* holder = customerHolder.Get();
    if (Loom::L::Assert(holder == nullptr,
                        "Order card \"" + GetGameObject().GetName() + "\" has no customerHolder"))
        return;
    if (GameObject* old = Customer()) Object::Destroy(old);
    // Cleared before instantiating, so if no new figure comes, later Play calls receive null and
    // do nothing instead of reaching for the old animator.
    customerAnim = nullptr;
    GameObject* customer = aOrder.customer.Instantiate(holder);
    if (!customer) return;
    customerAnim = Ref<Animator>(customer->GetComponentInChildren<Animator>(true));
    ShowCustomerMesh();
    Play(customerAnim.Get(), "Show");
}

void Order::ShowCustomerMesh()
{
    StartCustomerFade(1.f);
}

void Order::HideModelMesh()
{
    StartCustomerFade(0.f);
}

void Order::StartCustomerFade(float aTarget)
{
    std::vector<Ref<Renderer>> renderers;
    if (GameObject* customer = Customer())
        for (SkinnedMeshRenderer* part : customer->GetComponentsInChildren<SkinnedMeshRenderer>(true))
            renderers.emplace_back(part);
    // A fade still running would keep writing its own values against the new one, so it is stopped
    // first. This stops every routine of the component, which matters if another one is ever
    // added.
    StopAllRoutines();
    // An inactive card runs no routines: the fade then lands at once.
    if (!GetGameObject().ActiveInHierarchy())
    {
        for (const Ref<Renderer>& renderer : renderers)
            if (Renderer* r = renderer.Get())
                for (Material* material : r->GetMaterials())
                    material->SetFloat(TransparencyProperty, aTarget);
        return;
    }
    StartRoutine(StartFade(aTarget, std::move(renderers)));
}

// The list is taken by value because the routine outlives the call that started it; a reference to
// the caller's vector would dangle after the first NextFrame.
Routine Order::StartFade(float aTargetFade, std::vector<Ref<Renderer>> aRenderers)
{
    float start = aTargetFade;
    for (const Ref<Renderer>& renderer : aRenderers)
        if (Renderer* r = renderer.Get(); r && r->MaterialCount() > 0)
        {
            // Starting from the current value avoids a jump when a cancel interrupts the fade-in:
            // at 0.4 the fade-out runs from 0.4 to 0. The first renderer with a material speaks
            // for all of them; with none, start equals the target.
            start = r->GetMaterial()->GetFloat(TransparencyProperty, 1.f);
            break;
        }
    float elapsed = 0.f;
    const auto apply = [&aRenderers](float aValue)
    {
        // Parts may go with their customer while the fade runs; the handles read empty then.
        for (const Ref<Renderer>& renderer : aRenderers)
            if (Renderer* r = renderer.Get())
                for (Material* material : r->GetMaterials())
                    material->SetFloat(TransparencyProperty, aValue);
    };
    while (elapsed < FadeTime)
    {
        // Time is added before the first wait, so the first step already moves the value. Going
        // from 1 to 0, an elapsed 0.25 of the 1 second gives 0.75; the min keeps a long frame from
        // overshooting.
        elapsed += Time::DeltaTime();
        apply(Loom::LoomMath::Lerp(start, aTargetFade, std::min(1.f, elapsed / FadeTime)));
        co_await NextFrame{};
    }
    apply(aTargetFade);
}

void Order::AcceptButton()
{
    if (_answered) return;
    // Set before the event is raised, so a listener that leads back to either button finds the
    // card already answered.
    _answered = true;
    Play(orderAnim.Get(), "Hide");
    Play(customerAnim.Get(), "Accept");
    GameManager::OnOrderAccept().Raise(orderData.get());
}

void Order::CancelButton()
{
    if (_answered) return;
    _answered = true;
    Play(orderAnim.Get(), "Hide");
    Play(customerAnim.Get(), "Hide");
    GameManager::OnOrderCancel().Raise();
    // Listeners have run by now; if one of them deactivated the card, the fade lands at once
    // instead of starting a routine.
    HideModelMesh();
}
} // namespace Kiln
