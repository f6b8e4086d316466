#pragma once
// UICamera: delivers the pointer and touches to the widgets under them.
//
// Put it on an object of the UI root. In its Update each frame it reads the
// input state's pointers (ids as platform/input/Pointer.h sets them: -1 the
// mouse, 0 up the fingers): for each press it finds the topmost touchable
// widget under the point (screen-space roots first, then world-space
// panels), and calls the IUIEventHandler hooks of every enabled component of
// that widget's object: OnPress, OnDrag, OnClick, and OnHover for the mouse
// while it hovers. A press keeps its object for the whole gesture, even when
// the finger leaves it; a press the system cancels gets no click. The mouse
// uses the mouse drag threshold, fingers the touch ones. During a call,
// CurrentTouchId() and LastEventPosition() tell which pointer it is and
// where. The pressed and hovered state lives in the UI system's state (one
// place, in the engine context); with several UI cameras, the first to
// update in a frame delivers that frame's input.
#include "platform/scene/Component.h"
#include "platform/scene/RefField.h"

#include <functional>

namespace Anvil
{
class GameObject;
class IUIEventHandler;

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
    static void Notify(GameObject* aTarget, const std::function<void(IUIEventHandler&)>& aCall);

    static void Reflect(TypeBuilder<UICamera>& aType);

  private:
    void Down(int aId, Vector2 aPos, bool aFinger);
    void Move(int aId, Vector2 aPos);
    void Up(int aId, Vector2 aPos, bool aCanceled);
};
} // namespace Anvil
