/*
 * Holds one flat record that serves mouse, touch, key and resize input, with a type that says
 * which fields count. The static builders fill the fields their type uses and leave the others at
 * their defaults. The Is checks sort events by enum value or range, so they rest on the declared
 * order.
 */
#pragma once
// A raw input event: what a source feeds into an InputState, and what a recording stores.
#include "platform/base/Math.h"
#include "platform/input/KeyCode.h"

#include <cstdint>
#include <string_view>

namespace Anvil
{
// The order is part of the contract: IsMouse and IsTouch compare ranges, and the name table in
// InputEvent.cpp is indexed by these values.
enum class InputEventType : std::uint8_t
{
    MouseDown,
    MouseUp,
    MouseMove,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    KeyDown,
    KeyUp,
    Resize,
};

// The event's name in recordings ("mouse-down", "touch-move", ...).
[[nodiscard]] std::string_view InputEventTypeName(InputEventType aType);
// Needs an exact match, case included; otherwise returns false and leaves aOut as it was.
bool ParseInputEventType(std::string_view aName, InputEventType& aOut);

struct InputEvent
{
    InputEventType type = InputEventType::MouseMove;
    int id = 0; // mouse button (0 left, 1 right, 2 middle) or finger id (0 or more)
    KeyCode key = KeyCode::None;
    Vector2 position{0.f, 0.f}; // pixels from the bottom left
    int width = 0;              // Resize only, pixels
    int height = 0;

    static InputEvent MouseDown(int aButton, Vector2 aPosition)
    {
        return {InputEventType::MouseDown, aButton, KeyCode::None, aPosition};
    }
    static InputEvent MouseUp(int aButton, Vector2 aPosition)
    {
        return {InputEventType::MouseUp, aButton, KeyCode::None, aPosition};
    }
    static InputEvent MouseMove(Vector2 aPosition)
    {
        return {InputEventType::MouseMove, 0, KeyCode::None, aPosition};
    }
    static InputEvent TouchDown(int aFinger, Vector2 aPosition)
    {
        return {InputEventType::TouchDown, aFinger, KeyCode::None, aPosition};
    }
    static InputEvent TouchMove(int aFinger, Vector2 aPosition)
    {
        return {InputEventType::TouchMove, aFinger, KeyCode::None, aPosition};
    }
    static InputEvent TouchUp(int aFinger, Vector2 aPosition)
    {
        return {InputEventType::TouchUp, aFinger, KeyCode::None, aPosition};
    }
    static InputEvent TouchCancel(int aFinger, Vector2 aPosition)
    {
        return {InputEventType::TouchCancel, aFinger, KeyCode::None, aPosition};
    }
    static InputEvent KeyDown(KeyCode aKey) { return {InputEventType::KeyDown, 0, aKey}; }
    static InputEvent KeyUp(KeyCode aKey) { return {InputEventType::KeyUp, 0, aKey}; }
    static InputEvent Resize(int aWidth, int aHeight)
    {
        return {InputEventType::Resize, 0, KeyCode::None, {0.f, 0.f}, aWidth, aHeight};
    }

    // MouseDown, MouseUp and MouseMove are values 0 to 2, so one comparison covers them.
    [[nodiscard]] bool IsMouse() const { return type <= InputEventType::MouseMove; }
    [[nodiscard]] bool IsTouch() const
    {
        // Key and resize events lie above TouchCancel, mouse events below TouchDown.
        return type >= InputEventType::TouchDown && type <= InputEventType::TouchCancel;
    }
    [[nodiscard]] bool IsKey() const
    {
        return type == InputEventType::KeyDown || type == InputEventType::KeyUp;
    }

    // Compares all fields, unused ones too, and floats by value.
    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};
} // namespace Anvil
