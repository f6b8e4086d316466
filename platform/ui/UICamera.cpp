#include "platform/ui/UICamera.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"

namespace Anvil
{
namespace
{
int gTouchId = -1;
Vector2 gLastPosition{0, 0};
Ref<GameObject> gHovered;
std::map<int, Ref<GameObject>> gPressed;

// Screen-space widgets lie over the world, so they are asked first.
GameObject* ObjectAt(UIRoot& aRoot, Vector2 aPos)
{
    UIWidget* w = UISystem::HitTest(aRoot, aPos);
    if (!w) w = UISystem::HitTestWorld(aPos);
    return w ? &w->GetGameObject() : nullptr;
}
} // namespace

int UICamera::CurrentTouchId()
{
    return gTouchId;
}
Vector2 UICamera::LastEventPosition()
{
    return gLastPosition;
}
GameObject* UICamera::HoveredObject()
{
    return gHovered.Get();
}

GameObject* UICamera::PressedObject(int aTouchId)
{
    auto it = gPressed.find(aTouchId);
    return it == gPressed.end() ? nullptr : it->second.Get();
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
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<IUIEventHandler*>(c)) aCall(*h);
    }
}

void UICamera::Down(int aId, Vector2 aPos, UIRoot& aRoot)
{
    Pointer& p = _pointers[aId];
    p = Pointer{};
    p.start = p.last = aPos;
    GameObject* target = ObjectAt(aRoot, aPos);
    p.pressed = target;
    gPressed[aId] = target;
    if (target) Notify(target, [](IUIEventHandler& h) { h.OnPress(true); });
}

void UICamera::Move(int aId, Vector2 aPos, bool aTouch)
{
    auto it = _pointers.find(aId);
    if (it == _pointers.end()) return;
    Pointer& p = it->second;
    const Vector2 delta = aPos - p.last;
    if (delta.x == 0 && delta.y == 0) return;
    p.travelled = std::max(p.travelled, glm::length(aPos - p.start));
    GameObject* target = p.pressed.Get();
    if (!p.dragging && p.travelled >= (aTouch ? touchDragThreshold : mouseDragThreshold))
    {
        p.dragging = true;
        if (target)
        {
            Notify(target, [](IUIEventHandler& h) { h.OnDragStart(); });
            // The first drag carries everything since the press.
            const Vector2 total = aPos - p.start;
            Notify(target, [total](IUIEventHandler& h) { h.OnDrag(total); });
        }
    }
    else if (p.dragging && target)
        Notify(target, [delta](IUIEventHandler& h) { h.OnDrag(delta); });
    p.last = aPos;
}

void UICamera::Up(int aId, Vector2 aPos, UIRoot& aRoot, bool aTouch)
{
    auto it = _pointers.find(aId);
    if (it == _pointers.end()) return;
    Pointer p = it->second;
    _pointers.erase(it);
    gPressed.erase(aId);
    GameObject* target = p.pressed.Get();
    if (!target) return;
    if (p.dragging) Notify(target, [](IUIEventHandler& h) { h.OnDragEnd(); });
    Notify(target, [](IUIEventHandler& h) { h.OnPress(false); });
    const bool over = ObjectAt(aRoot, aPos) == target;
    const bool close = !aTouch || glm::length(aPos - p.start) <= touchClickThreshold;
    if (over && close && p.pressed) Notify(target, [](IUIEventHandler& h) { h.OnClick(); });
}

void UICamera::Update()
{
    if (!eventsEnabled) return;
    UIRoot* root = GetGameObject().GetComponentInParent<UIRoot>();
    if (!root) root = UIRoot::First();
    if (!root) return;
    const InputState& in = Input::State();

    if (in.TouchCount() > 0)
    {
        for (int i = 0; i < in.TouchCount(); ++i)
        {
            const Touch t = in.GetTouch(i);
            _touchMode = t.fingerId != Touch::MouseFingerId;
            gTouchId = t.fingerId;
            gLastPosition = t.position;
            switch (t.phase)
            {
            case TouchPhase::Began:
                Down(t.fingerId, t.position, *root);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(t.fingerId, t.position, true);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Move(t.fingerId, t.position, true);
                Up(t.fingerId, t.position, *root, true);
                break;
            }
        }
        gTouchId = -1;
        return;
    }

    // The mouse (touches also drive the pointer, but were handled above).
    const Vector2 pos = in.MousePosition();
    gTouchId = -1;
    gLastPosition = pos;
    GameObject* over = ObjectAt(*root, pos);
    if (_touchMode) over = nullptr;
    if (over != _hovered.Get() && !in.GetMouseButton(0))
    {
        if (GameObject* old = _hovered.Get()) Notify(old, [](IUIEventHandler& h) { h.OnHover(false); });
        _hovered = over;
        gHovered = over;
        if (over) Notify(over, [](IUIEventHandler& h) { h.OnHover(true); });
    }
    if (in.GetMouseButtonDown(0)) Down(-1, pos, *root);
    if (in.GetMouseButton(0) || in.GetMouseButtonUp(0)) Move(-1, pos, false);
    if (in.GetMouseButtonUp(0)) Up(-1, pos, *root, false);
}

void UICamera::Reflect(TypeBuilder<UICamera>& aType)
{
    aType.Field("eventsEnabled", &UICamera::eventsEnabled)
        .Field("mouseDragThreshold", &UICamera::mouseDragThreshold)
        .Field("touchDragThreshold", &UICamera::touchDragThreshold);
}
} // namespace Anvil
