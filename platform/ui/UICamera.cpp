/*
 * Turns each frame's pointer states into press, drag, click and hover calls on the components of
 * the object hit. Update hands each pointer's phase to Down, Move or Up, which share one gesture
 * record per pointer id in the UI system's event state: Down adds it, Move tracks its travel, Up
 * removes it. All three finish changing that record before they call Notify, because a handler may
 * change the gestures too. Hover is settled last, once the gestures are done.
 */
#include "platform/ui/UICamera.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UISystemState.h"
#include "platform/ui/UIWidget.h"

#include <algorithm>

namespace Anvil
{
namespace
{
UIEventState& UICameraEvents()
{
    return UISystemGlobals().events;
}

// Screen-space widgets lie over the world, so they are asked first.
GameObject* UICameraObjectAt(Vector2 aPos)
{
    UIWidget* w = UISystem::HitTestScreen(aPos);
    if (!w) w = UISystem::HitTestWorld(aPos);
    return w ? &w->GetGameObject() : nullptr;
}

// The result points into the shared gestures, so it must not be used after a gesture is added or
// erased.
UIGesture* UICameraGesture(int aId)
{
    auto& gestures = UICameraEvents().gestures;
    auto it =
        std::find_if(gestures.begin(), gestures.end(), [aId](const UIGesture& g) { return g.id == aId; });
    return it == gestures.end() ? nullptr : &*it;
}
} // namespace

int UICamera::CurrentTouchId()
{
    return UICameraEvents().currentTouchId;
}
Vector2 UICamera::LastEventPosition()
{
    return UICameraEvents().lastPosition;
}
GameObject* UICamera::HoveredObject()
{
    return UICameraEvents().hovered.Get();
}

// Null during OnDragEnd, OnPress(false) and OnClick as well, since Up erases the gesture before it
// calls them.
GameObject* UICamera::PressedObject(int aTouchId)
{
    const UIGesture* g = UICameraGesture(aTouchId);
    return g ? g->pressed.Get() : nullptr;
}

void UICamera::Notify(GameObject* aTarget, const std::function<void(IUIEventHandler&)>& aCall)
{
    if (IsNone(aTarget)) return;
    // Handlers may add or destroy components: walk a snapshot.
    std::vector<Ref<Component>> targets;
    for (auto& c : aTarget->Components())
        targets.emplace_back(c.get());
    for (auto& ref : targets)
    {
        Component* c = ref.Get();
        // Checked just before each call, so a component that an earlier handler disabled is
        // skipped.
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<IUIEventHandler*>(c)) aCall(*h);
    }
}

void UICamera::Down(int aId, Vector2 aPos, bool aFinger)
{
    auto& gestures = UICameraEvents().gestures;
    // Keeps at most one gesture per id, which the lookups by id rely on.
    std::erase_if(gestures, [aId](const UIGesture& g) { return g.id == aId; });
    UIGesture g;
    g.id = aId;
    g.finger = aFinger;
    g.start = g.last = aPos;
    GameObject* target = UICameraObjectAt(aPos);
    g.pressed = target;
    // Stored even when nothing was hit, so a press begun on empty space stays without a target
    // when it slides over a widget.
    gestures.push_back(g);
    if (target) Notify(target, [](IUIEventHandler& h) { h.OnPress(true); });
}

void UICamera::Move(int aId, Vector2 aPos)
{
    UIGesture* found = UICameraGesture(aId);
    if (!found) return;
    const Vector2 delta = aPos - found->last;
    if (delta.x == 0 && delta.y == 0) return;
    // The farthest distance from the press point, not the path length; moving back does not lower
    // it.
    found->travelled = std::max(found->travelled, glm::length(aPos - found->start));
    found->last = aPos;
    const UIGesture g = *found; // handlers may press or release other pointers
    GameObject* target = g.pressed.Get();
    if (!g.dragging && g.travelled >= (g.finger ? touchDragThreshold : mouseDragThreshold))
    {
        found->dragging = true;
        if (!target) return;
        Notify(target, [](IUIEventHandler& h) { h.OnDragStart(); });
        // The first drag carries everything since the press.
        const Vector2 total = aPos - g.start;
        // With the finger threshold of 10, moves to 6, 12 and 15 pixels give nothing, OnDrag of
        // 12, then OnDrag of 3.
        Notify(target, [total](IUIEventHandler& h) { h.OnDrag(total); });
    }
    else if (g.dragging && target)
        Notify(target, [delta](IUIEventHandler& h) { h.OnDrag(delta); });
}

void UICamera::Up(int aId, Vector2 aPos, bool aCanceled)
{
    auto& gestures = UICameraEvents().gestures;
    auto it =
        std::find_if(gestures.begin(), gestures.end(), [aId](const UIGesture& g) { return g.id == aId; });
    if (it == gestures.end()) return;
    const UIGesture g = *it;
    gestures.erase(it);
    GameObject* target = g.pressed.Get();
    if (!target) return;
    if (g.dragging) Notify(target, [](IUIEventHandler& h) { h.OnDragEnd(); });
    Notify(target, [](IUIEventHandler& h) { h.OnPress(false); });
    // A press the system took away (focus lost) is no click.
    if (aCanceled || !g.pressed) return;
    const bool over = UICameraObjectAt(aPos) == target;
    // Measured at release and apart from dragging: with the default thresholds, a finger lifted 25
    // pixels away over the same object gets both the drag calls and a click. The mouse has no
    // distance limit.
    const bool close = !g.finger || glm::length(aPos - g.start) <= touchClickThreshold;
    if (over && close) Notify(target, [](IUIEventHandler& h) { h.OnClick(); });
}

void UICamera::Update()
{
    // Leaves before the frame is claimed, so a disabled camera does not keep another from
    // delivering.
    if (!eventsEnabled) return;
    UIEventState& ev = UICameraEvents();
    // One delivery a frame, whichever UI camera updates first: each would see the same input.
    const long long frame = Time::FrameCount();
    if (ev.deliveredFrame == frame) return;
    ev.deliveredFrame = frame;

    const Pointer* mouse = nullptr;
    for (const Pointer& p : Input::State().Pointers())
    {
        if (p.kind == PointerKind::Mouse) mouse = &p;
        if (p.hovering) continue;
        ev.currentTouchId = p.id;
        ev.lastPosition = p.position;
        const bool finger = p.kind == PointerKind::Finger;
        switch (p.phase)
        {
        case TouchPhase::Began:
            Down(p.id, p.position, finger);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Move(p.id, p.position);
            break;
        case TouchPhase::Ended:
            // Up sends no movement, so the last stretch goes through Move first and can still
            // start a drag.
            Move(p.id, p.position);
            Up(p.id, p.position, false);
            break;
        case TouchPhase::Canceled:
            Up(p.id, p.position, true);
            break;
        }
    }
    ev.currentTouchId = PointerId::Mouse;
    // Hover follows the mouse while it hovers, and holds still while it is pressed.
    if (mouse && !mouse->hovering) return;
    // Stays null when there is no mouse pointer, which ends any current hover.
    GameObject* over = nullptr;
    if (mouse)
    {
        ev.lastPosition = mouse->position;
        over = UICameraObjectAt(mouse->position);
    }
    if (over != ev.hovered.Get())
    {
        if (GameObject* old = ev.hovered.Get()) Notify(old, [](IUIEventHandler& h) { h.OnHover(false); });
        // Changed between the two calls: HoveredObject() still gives the old object during
        // OnHover(false) and gives the new one during OnHover(true).
        ev.hovered = over;
        if (over) Notify(over, [](IUIEventHandler& h) { h.OnHover(true); });
    }
}

void UICamera::Reflect(TypeBuilder<UICamera>& aType)
{
    aType.Field("eventsEnabled", &UICamera::eventsEnabled)
        .Field("mouseDragThreshold", &UICamera::mouseDragThreshold)
        .Field("touchDragThreshold", &UICamera::touchDragThreshold)
        .Field("touchClickThreshold", &UICamera::touchClickThreshold);
}
} // namespace Anvil
