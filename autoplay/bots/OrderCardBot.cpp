/*
 * Finds the unanswered card on show, projects one of its buttons to a screen point and presses
 * there. A tap spans two calls of Act: one presses, the next releases. Handling rests on ShownCard
 * too, since ScreenReader reports the Order situation when it returns a card.
 */
#include "autoplay/bots/OrderCardBot.h"

#include "gameplay/orders/Order.h"
#include "gameplay/orders/WorldCanvas.h"
#include "platform/base/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "ui/buttons/UIButtonTrigger.h"

namespace Kiln
{
using namespace Anvil;

Order* OrderCardBot::ShownCard()
{
    for (Component* component : ScreenReader::FindAll("Order"))
    {
        auto* card = dynamic_cast<Order*>(component);
        // Cards already answered or without order data are passed over, so the search can go on to
        // a later one.
        if (!card || card->IsAnswered() || !card->orderData) continue;
        const Animator* animation = card->orderAnim.Get();
        if (animation && animation->GetGameObject().ActiveInHierarchy()) return card;
    }
    return nullptr;
}

std::optional<Vector2> OrderCardBot::ButtonPoint(const Order& aCard, const char* aButton)
{
    // Any name other than "Accept" selects the cancel button.
    const UIButtonTrigger* trigger =
        std::string(aButton) == "Accept" ? aCard.acceptButton.Get() : aCard.cancelButton.Get();
    const UIWidget* widget = trigger ? trigger->GetGameObject().GetComponent<UIWidget>() : nullptr;
    if (!widget || !widget->GetGameObject().ActiveInHierarchy()) return std::nullopt;
    const UIPanel* panel = widget->Panel();
    // The panel's own event camera takes precedence, as the point must be projected by the camera
    // that the button's events go through; the shared one is the fallback.
    const Camera* camera =
        panel && panel->eventCamera ? panel->eventCamera.Get() : WorldCanvas::EventCamera();
    if (!camera) return std::nullopt;
    Vector3 corners[4];
    widget->WorldCorners(corners);
    const Vector3 screen = camera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    // A depth of zero or less means the button is not in front of the camera, where the projected
    // x and y would be meaningless.
    if (screen.z <= 0.f) return std::nullopt;
    return Vector2(screen.x, screen.y);
}

void OrderCardBot::Enter(BotContext& aContext)
{
    aContext.input.Release();
    _nextTap = Settle;
}

void OrderCardBot::Act(BotContext& aContext)
{
    if (aContext.input.IsDown())
    {
        // This ends the tap begun by the previous call, before any timing is considered.
        aContext.input.Release();
        return;
    }
    if (aContext.situationTime < _nextTap) return;
    Order* card = ShownCard();
    if (!card) return;
    const Scene* level = card->GetGameObject().GetScene();
    const std::string levelName = level ? level->GetName() : std::string();
    // Comparing level names limits the cancel to one per level. The name is stored at the press,
    // so the next tap in that level goes to Accept.
    const bool cancel = aContext.mode == AutoplayMode::Sloppy && _cancelledIn != levelName;
    const std::optional<Vector2> point = ButtonPoint(*card, cancel ? "Cancel" : "Accept");
    if (!point) return;
    aContext.input.Press(*point);
    if (cancel) _cancelledIn = levelName;
    Log::Info(std::string("Autoplay ► tap (") + (cancel ? "cancel order" : "accept order") + ") at frame " +
              std::to_string(Time::FrameCount()));
    // A first tap at 1.4 seconds allows the next from 2.9 if the card is still up.
    _nextTap = aContext.situationTime + Repeat;
}
} // namespace Kiln
