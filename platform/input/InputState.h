#pragma once
// The input the game reads during one frame: primary pointer, touches, keys, screen size.
//
// A frame starts with BeginFrame (edges cleared, ended touches dropped, held-over events applied), then
// the frame's source feeds raw events. Each button, finger and key changes at most once per frame: a
// release that arrives in the same frame as its press (a quick tap) is held over to the next frame, so
// code that asks "went down? else held? else went up?" sees both edges. Everything after a held-over
// event on the same device part waits with it, keeping the order.
// One list of pointers holds the mouse and the fingers (ids and phases as Pointer.h writes them down);
// touches are its pressed part. The first finger down drives the primary pointer (mouse button 0);
// the mouse's left button shows up as a touch with PointerId::Mouse. Positions are pixels from the
// bottom left.
#include "platform/base/Math.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Pointer.h"
#include "platform/input/Touch.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Anvil
{
class InputState
{
  public:
    static constexpr int DefaultScreenWidth = 414;
    static constexpr int DefaultScreenHeight = 896;
    static constexpr int MouseButtonCount = 3;

    void BeginFrame();
    void Feed(const InputEvent& aEvent);
    // Feeds the releases of everything held: buttons up, fingers canceled, keys up.
    void ReleaseAll();
    // Back to a fresh state (nothing held, default screen size, nothing held over).
    void Reset() { *this = InputState{}; }

    [[nodiscard]] bool GetMouseButtonDown(int aButton) const;
    [[nodiscard]] bool GetMouseButton(int aButton) const;
    [[nodiscard]] bool GetMouseButtonUp(int aButton) const;
    [[nodiscard]] Vector2 MousePosition() const { return _mousePosition; }
    // Pointer movement since the last frame.
    [[nodiscard]] Vector2 MouseDelta() const { return _mousePosition - _frameStartMouse; }

    // Every pointer this frame: the mouse once it was seen (hovering between presses) and each finger
    // on the screen (one lifted this frame included), presses in the order they began.
    [[nodiscard]] const std::vector<Pointer>& Pointers() const { return _pointers; }
    // The pointer with this id this frame, or nullptr.
    [[nodiscard]] const Pointer* FindPointer(int aId) const;
    // The id of what drives the primary pointer: the finger holding it, else PointerId::Mouse.
    [[nodiscard]] int PrimaryPointerId() const
    {
        return _pointerOwner == PointerOwner::Finger ? _pointerFinger : PointerId::Mouse;
    }

    // The pressed pointers (ended ones included on their last frame), in the order they began.
    [[nodiscard]] int TouchCount() const;
    // An index out of range logs a warning and answers an invalid touch.
    [[nodiscard]] Touch GetTouch(int aIndex) const;
    // The touch with this finger id this frame (ended ones included), or nothing.
    [[nodiscard]] std::optional<Touch> FindTouch(int aFingerId) const;

    [[nodiscard]] bool GetKeyDown(KeyCode aKey) const;
    [[nodiscard]] bool GetKey(KeyCode aKey) const;
    [[nodiscard]] bool GetKeyUp(KeyCode aKey) const;

    [[nodiscard]] int ScreenWidth() const { return _screenWidth; }
    [[nodiscard]] int ScreenHeight() const { return _screenHeight; }
    // Ignores (with a warning) sizes that are not positive, so nobody divides by zero.
    bool SetScreenSize(int aWidth, int aHeight);

    // The raw events fed since BeginFrame, in order (held-over ones not repeated): what a recorder stores.
    [[nodiscard]] const std::vector<InputEvent>& FrameEvents() const { return _frameEvents; }
    [[nodiscard]] bool HasHeldOverEvents() const { return !_heldOver.empty(); }

    // One line per part of the state, for test diagnostics.
    [[nodiscard]] std::string Describe() const;

    friend bool operator==(const InputState&, const InputState&) = default;

  private:
    struct Button
    {
        bool held = false;
        bool down = false;
        bool up = false;
        friend bool operator==(const Button&, const Button&) = default;
    };
    // Which part of a device an event belongs to: kind (0 mouse, 1 finger, 2 key) and index.
    struct Part
    {
        int kind;
        int index;
        friend bool operator==(const Part&, const Part&) = default;
    };
    enum class PointerOwner : std::uint8_t
    {
        None,
        Mouse,
        Finger,
    };

    void Dispatch(const InputEvent& aEvent);
    void Apply(const InputEvent& aEvent);
    void ApplyMouse(const InputEvent& aEvent);
    void ApplyTouch(const InputEvent& aEvent);
    void ApplyKey(const InputEvent& aEvent);
    // The pressed pointer with this id that has not ended, or nullptr.
    Pointer* FindActivePress(int aId);
    Pointer& MousePointer(Vector2 aPosition);
    void BeginPress(Pointer& aPointer, Vector2 aPosition);
    void BeginFinger(int aId, Vector2 aPosition);
    static void MovePointer(Pointer& aPointer, Vector2 aPosition);
    static void Press(Button& aButton);
    static void Release(Button& aButton);

    std::array<Button, MouseButtonCount> _mouse{};
    std::array<Button, KeyCodeCount> _keys{};
    Vector2 _mousePosition{0.f, 0.f};
    Vector2 _frameStartMouse{0.f, 0.f};
    PointerOwner _pointerOwner = PointerOwner::None;
    int _pointerFinger = 0;
    std::vector<Pointer> _pointers;
    int _screenWidth = DefaultScreenWidth;
    int _screenHeight = DefaultScreenHeight;

    std::vector<InputEvent> _frameEvents;
    std::vector<InputEvent> _heldOver;
    std::vector<Part> _changedThisFrame; // presses and releases applied this frame
    std::vector<Part> _waiting;          // parts with a held-over event this frame
};
} // namespace Anvil
