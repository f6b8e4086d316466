/*
 * Looks up live components in the loaded scenes by registered type name and turns what it finds
 * into answers a bot can act on. FindAll does the searching with IsA as its test; Find and
 * ActiveView narrow its result, and Read asks them in a fixed order to settle on one Situation.
 * FirstButton and ScreenPoint then lead from a view to the pixel to press. No results are kept
 * between calls, so each question searches the scenes again.
 */
#include "autoplay/ScreenReader.h"

#include "autoplay/bots/OrderCardBot.h"

#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

#include <typeindex>

namespace Kiln
{
using namespace Anvil;

const char* SituationName(Situation aSituation)
{
    switch (aSituation)
    {
    case Situation::Idle:
        return "idle";
    case Situation::Loading:
        return "loading";
    case Situation::Lobby:
        return "lobby";
    case Situation::Order:
        return "order";
    case Situation::Playing:
        return "playing";
    case Situation::Working:
        return "working";
    case Situation::Stars:
        return "stars";
    case Situation::Debriefing:
        return "debriefing";
    case Situation::GameOver:
        return "game over";
    }
    return "?";
}

bool ScreenReader::IsA(const Component& aComponent, std::string_view aTypeName)
{
    // typeid on a reference yields the object's dynamic type, so a derived component is looked up
    // as itself and IsA can then climb to the wanted base. If either type is unregistered the
    // answer is false.
    const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(aComponent)));
    const TypeInfo* wanted = TypeRegistry::Find(aTypeName);
    return info && wanted && info->IsA(*wanted);
}

std::vector<Component*> ScreenReader::FindAll(std::string_view aTypeName)
{
    std::vector<Component*> out;
    // An unregistered name can match nothing, so the walk over the scenes is skipped.
    if (!TypeRegistry::Find(aTypeName)) return out;
    SceneManager::ForEachObject(false,
                                [&](GameObject& aObject)
                                {
                                    for (const auto& component : aObject.Components())
                                        if (component->IsAlive() && IsA(*component, aTypeName))
                                            out.push_back(component.get());
                                    return true;
                                });
    return out;
}

Component* ScreenReader::Find(std::string_view aTypeName)
{
    const std::vector<Component*> all = FindAll(aTypeName);
    return all.empty() ? nullptr : all.front();
}

Component* ScreenReader::ActiveView(std::string_view aTypeName)
{
    Component* view = Find(aTypeName); // active objects only
    // Only the first match is tested: when it is disabled the result is null, whatever other
    // components of the type exist.
    return view && view->IsActiveAndEnabled() ? view : nullptr;
}

UIWidget* ScreenReader::FirstButton(const Component& aView)
{
    UIWidget* found = nullptr;
    aView.GetGameObject().Walk(
        false,
        [&](const GameObject& aObject)
        {
            UIWidget* widget = aObject.GetComponent<UIWidget>();
            const bool button =
                aObject.GetComponent<UIButton>() != nullptr ||
                std::any_of(aObject.Components().begin(), aObject.Components().end(),
                            [](const auto& aComponent) { return IsA(*aComponent, "UIButtonTrigger"); });
            // The alpha test passes over a button that is still mostly faded out, even if it
            // already takes touches. Returning false ends the walk, so the first match in walk
            // order wins.
            if (widget && button && widget->IsTouchable() && widget->FinalAlpha() > 0.5f)
            {
                found = widget;
                return false;
            }
            return true;
        });
    return found;
}

Vector2 ScreenReader::ScreenSize()
{
    return {static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())};
}

Vector2 ScreenReader::ScreenPoint(const UIWidget& aWidget)
{
    UIRoot* root = aWidget.GetGameObject().GetComponentInParent<UIRoot>();
    // Without a root there is no layout to map through, so the middle of the screen stands in.
    if (!root) return ScreenSize() * 0.5f;
    Vector3 corners[4];
    aWidget.WorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the widget's centre wherever
    // its pivot is.
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Vector3 local = root->GetTransform().InverseTransformPoint(centre);
    return root->LocalToScreen({local.x, local.y});
}

bool ScreenReader::Carries(const Collider& aCollider, std::string_view aTypeName)
{
    for (const auto& component : aCollider.GetGameObject().Components())
        if (component->IsAlive() && IsA(*component, aTypeName)) return true;
    return false;
}

Situation ScreenReader::Read()
{
    // The first match wins, so the order is the priority: with the transition up, the answer is
    // Loading whatever view is active beneath it.
    if (ActiveView("TransitionView")) return Situation::Loading;
    if (ActiveView("GameOverView")) return Situation::GameOver;
    if (ActiveView("DebriefingView")) return Situation::Debriefing;
    if (ActiveView("StarsView")) return Situation::Stars;
    if (ActiveView("LobbyView")) return Situation::Lobby;
    // Tested ahead of the in-game screen, so a card shown while that view is active reads as Order
    // and not as Playing or Working.
    if (OrderCardBot::ShownCard()) return Situation::Order;
    // A level holding both a player and a tool reads as Playing, because the player is looked for
    // first.
    if (ActiveView("InGameView") && Find("PlayerMovement")) return Situation::Playing;
    if (ActiveView("InGameView") && Find("ToolBase")) return Situation::Working;
    return Situation::Idle;
}
} // namespace Kiln
