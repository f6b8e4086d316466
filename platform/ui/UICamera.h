#pragma once
// UICamera: delivers the pointer and touches to the widgets under them.
//
// Put it on an object of the UI root (there is one per screen-space root).
// In its Update each frame it reads the input state: for the mouse (id -1)
// and for each touch (its finger id) it finds the topmost touchable widget
// under the point, and calls the IUIEventHandler hooks of every enabled
// component of that widget's object: OnPress, OnDrag, OnClick, OnHover.
// A press keeps its object for the whole gesture, even when the finger
// leaves it. During a call, CurrentTouchId() and LastEventPosition() tell
// which pointer it is and where.
#include "platform/scene/Component.h"
#include "platform/scene/RefField.h"

#include <map>

namespace Anvil
{
class GameObject;
class UIRoot;

class UICamera : public Component
{
  public:
    bool eventsEnabled = true;
    float mouseDragThreshold = 4.f; // pixels before a press becomes a drag
    float touchDragThreshold = 10.f;
    float touchClickThreshold = 40.f; // further than this from the press point, no click

    void Update() override;

    [[nodiscard]] static int CurrentTouchId();
    [[nodiscard]] static Vector2 LastEventPosition();
    [[nodiscard]] static GameObject* HoveredObject();
    // The object being pressed by aTouchId, or null.
    [[nodiscard]] static GameObject* PressedObject(int aTouchId);
    // Sends an event by hand to every handler on aTarget (used by bots and tests).
    static void Notify(GameObject* aTarget, const std::function<void(class IUIEventHandler&)>& aCall);

    static void Reflect(TypeBuilder<UICamera>& aType);

  private:
    struct Pointer
    {
        Ref<GameObject> pressed;
        Vector2 start{0, 0};
        Vector2 last{0, 0};
        bool dragging = false;
        float travelled = 0;
    };
    void Down(int aId, Vector2 aPos, UIRoot& aRoot);
    void Move(int aId, Vector2 aPos, bool aTouch);
    void Up(int aId, Vector2 aPos, UIRoot& aRoot, bool aTouch);
    std::map<int, Pointer> _pointers;
    Ref<GameObject> _hovered;
    bool _touchMode = false; // fingers also move the pointer: no hover from them
};
} // namespace Anvil
