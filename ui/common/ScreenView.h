#pragma once
// How every screen controller makes and drops its view: the template at
// "UI/<aName>/<aName>" instantiated under the UI root, anchored over the
// whole root with 10 units to spare on every side, and (for most screens)
// deactivated until the screen is shown. A missing UI root or template is
// asserted and leaves the controller without a view; its operations then do
// nothing.
#include "core/engine/LoomEngine.h"
#include "core/log/L.h"
#include "core/scene/ObjectFactory.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIRoot.h"
#include "shell/menu/Menu.h"

#include <string>
#include <string_view>

namespace Kiln::ScreenView
{
enum class Placement
{
    AnchoredHidden, // anchored over the root, inactive until shown
    AnchoredActive, // anchored, left active (overlays that are always there)
    Free,           // neither anchored nor deactivated (the touch stick)
};

[[nodiscard]] inline std::string PathOf(std::string_view aName)
{
    return "UI/" + std::string(aName) + "/" + std::string(aName);
}

template <typename V>
[[nodiscard]] Anvil::Ref<V> Create(Anvil::UIRoot* aRoot, std::string_view aName,
                                   Placement aPlacement = Placement::AnchoredHidden)
{
    if (Loom::L::Assert(aRoot == nullptr, std::string(aName) + " has no UI root to put its view under."))
        return {};
    V* view = Loom::ObjectFactory::Create<V>(PathOf(aName), &aRoot->GetTransform());
    if (!view) return {};
    if (aPlacement != Placement::Free) view->SetAnchor(&aRoot->GetGameObject(), -10, 10, 10, -10);
    if (aPlacement == Placement::AnchoredHidden) view->SetActive(false);
    return Anvil::Ref<V>(view);
}

// The object made from the view's template: the view's object or its ancestor just below the UI root.
[[nodiscard]] inline Anvil::GameObject& TemplateRoot(Anvil::Component& aView)
{
    Anvil::Transform* t = &aView.GetTransform();
    while (t->GetParent() && !t->GetParent()->GetGameObject().template GetComponent<Anvil::UIRoot>())
        t = t->GetParent();
    return t->GetParent() ? t->GetGameObject() : aView.GetGameObject();
}

// Destroys the view's scene object and forgets the view.
template <typename V> void Destroy(Anvil::Ref<V>& aView)
{
    if (V* view = aView.Get()) Anvil::Object::Destroy(&TemplateRoot(*view));
    aView = {};
}
// aFrom's local position plus its ancestors' up to and including aUpTo: a point in aUpTo's parent's space,
// scales and rotations of the ancestors ignored (the screens' UI trees neither scale nor turn them).
[[nodiscard]] inline Anvil::Vector3 StackedPosition(const Anvil::Transform& aFrom,
                                                    const Anvil::Transform& aUpTo)
{
    Anvil::Vector3 position = aFrom.GetLocalPosition();
    for (const Anvil::Transform* t = aFrom.GetParent(); t && &aFrom != &aUpTo; t = t->GetParent())
    {
        position += t->GetLocalPosition();
        if (t == &aUpTo) break;
    }
    return position;
}

} // namespace Kiln::ScreenView
