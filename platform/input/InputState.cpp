#include "platform/input/InputState.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace Anvil
{
namespace
{
constexpr int MouseKind = 0;
constexpr int FingerKind = 1;
constexpr int KeyKind = 2;
constexpr int WholeMouse = -1;

bool IsEdge(InputEventType aType)
{
    return aType != InputEventType::MouseMove && aType != InputEventType::TouchMove &&
           aType != InputEventType::Resize;
}

std::string FormatVector(Vector2 aValue)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", aValue.x, aValue.y);
    return buf;
}
} // namespace

void InputState::BeginFrame()
{
    _frameEvents.clear();
    for (auto& b : _mouse)
        b.down = b.up = false;
    for (auto& k : _keys)
        k.down = k.up = false;
    _frameStartMouse = _mousePosition;
    std::erase_if(_touches, [](const Touch& t)
                  { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : _touches)
    {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0.f, 0.f};
    }
    _changedThisFrame.clear();
    _waiting.clear();
    std::vector<InputEvent> heldOver;
    heldOver.swap(_heldOver);
    for (const auto& e : heldOver)
        Dispatch(e);
}

void InputState::Feed(const InputEvent& aEvent)
{
    _frameEvents.push_back(aEvent);
    Dispatch(aEvent);
}

void InputState::Dispatch(const InputEvent& aEvent)
{
    if (aEvent.type == InputEventType::Resize)
    {
        Apply(aEvent);
        return;
    }
    Part waitPart{};
    Part edgePart{};
    if (aEvent.IsMouse())
    {
        waitPart = {MouseKind, WholeMouse};
        edgePart = {MouseKind, aEvent.id};
    }
    else if (aEvent.IsTouch())
        waitPart = edgePart = {FingerKind, aEvent.id};
    else
        waitPart = edgePart = {KeyKind, static_cast<int>(aEvent.key)};

    const auto contains = [](const std::vector<Part>& aList, Part aPart)
    { return std::find(aList.begin(), aList.end(), aPart) != aList.end(); };
    const bool edge = IsEdge(aEvent.type);
    if (contains(_waiting, waitPart) || (edge && contains(_changedThisFrame, edgePart)))
    {
        _heldOver.push_back(aEvent);
        if (!contains(_waiting, waitPart)) _waiting.push_back(waitPart);
        return;
    }
    if (edge) _changedThisFrame.push_back(edgePart);
    Apply(aEvent);
}

void InputState::Apply(const InputEvent& aEvent)
{
    if (aEvent.IsMouse())
        ApplyMouse(aEvent);
    else if (aEvent.IsTouch())
        ApplyTouch(aEvent);
    else if (aEvent.IsKey())
        ApplyKey(aEvent);
    else
        SetScreenSize(aEvent.width, aEvent.height);
}

void InputState::ApplyMouse(const InputEvent& aEvent)
{
    const bool validButton = aEvent.id >= 0 && aEvent.id < MouseButtonCount;
    if (aEvent.type != InputEventType::MouseMove && !validButton)
    {
        Log::Warning("Input ► Mouse button " + std::to_string(aEvent.id) + " is not tracked (0 to 2).");
        return;
    }
    // While a finger drives the pointer the mouse neither moves it nor presses its left button.
    if (_pointerOwner == PointerOwner::Finger && (aEvent.type == InputEventType::MouseMove || aEvent.id == 0))
        return;

    if (_pointerOwner != PointerOwner::Finger) _mousePosition = aEvent.position;
    Touch* mouseTouch = FindActiveTouch(Touch::MouseFingerId);
    switch (aEvent.type)
    {
    case InputEventType::MouseDown:
        if (_mouse[aEvent.id].held) return;
        Press(_mouse[aEvent.id]);
        if (aEvent.id == 0)
        {
            _pointerOwner = PointerOwner::Mouse;
            BeginTouch(Touch::MouseFingerId, aEvent.position);
        }
        break;
    case InputEventType::MouseUp:
        if (!_mouse[aEvent.id].held) return;
        Release(_mouse[aEvent.id]);
        if (aEvent.id == 0)
        {
            _pointerOwner = PointerOwner::None;
            if (mouseTouch)
            {
                MoveTouch(*mouseTouch, aEvent.position);
                mouseTouch->phase = TouchPhase::Ended;
            }
        }
        break;
    default:
        if (mouseTouch) MoveTouch(*mouseTouch, aEvent.position);
        break;
    }
}

void InputState::ApplyTouch(const InputEvent& aEvent)
{
    if (aEvent.id < 0)
    {
        Log::Warning("Input ► Finger id " + std::to_string(aEvent.id) +
                     " ignored: finger ids are 0 or more.");
        return;
    }
    Touch* touch = FindActiveTouch(aEvent.id);
    const bool drivesPointer = _pointerOwner == PointerOwner::Finger && _pointerFinger == aEvent.id;
    switch (aEvent.type)
    {
    case InputEventType::TouchDown:
        // A second down for a finger that is already down: the source lost its release; treat it as a move.
        if (touch)
        {
            MoveTouch(*touch, aEvent.position);
            if (drivesPointer) _mousePosition = aEvent.position;
            return;
        }
        BeginTouch(aEvent.id, aEvent.position);
        if (_pointerOwner == PointerOwner::None)
        {
            _pointerOwner = PointerOwner::Finger;
            _pointerFinger = aEvent.id;
            _mousePosition = aEvent.position;
            Press(_mouse[0]);
        }
        break;
    case InputEventType::TouchMove:
        if (!touch) return;
        MoveTouch(*touch, aEvent.position);
        if (drivesPointer) _mousePosition = aEvent.position;
        break;
    default: // up or cancel
        if (!touch) return;
        MoveTouch(*touch, aEvent.position);
        touch->phase = aEvent.type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        if (drivesPointer)
        {
            _mousePosition = aEvent.position;
            Release(_mouse[0]);
            _pointerOwner = PointerOwner::None;
        }
        break;
    }
}

void InputState::ApplyKey(const InputEvent& aEvent)
{
    const int k = static_cast<int>(aEvent.key);
    if (k <= 0 || k >= KeyCodeCount) return;
    if (aEvent.type == InputEventType::KeyDown)
    {
        if (!_keys[k].held) Press(_keys[k]);
    }
    else if (_keys[k].held)
        Release(_keys[k]);
}

Touch* InputState::FindActiveTouch(int aFingerId)
{
    for (auto& t : _touches)
        if (t.fingerId == aFingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

void InputState::BeginTouch(int aFingerId, Vector2 aPosition)
{
    _touches.push_back({aFingerId, aPosition, {0.f, 0.f}, TouchPhase::Began});
}

void InputState::MoveTouch(Touch& aTouch, Vector2 aPosition)
{
    if (aPosition == aTouch.position) return;
    aTouch.deltaPosition += aPosition - aTouch.position;
    aTouch.position = aPosition;
    // A touch that began this frame stays Began: the game must see the begin.
    if (aTouch.phase == TouchPhase::Stationary) aTouch.phase = TouchPhase::Moved;
}

void InputState::Press(Button& aButton)
{
    aButton.held = true;
    aButton.down = true;
}

void InputState::Release(Button& aButton)
{
    aButton.held = false;
    aButton.up = true;
}

void InputState::ReleaseAll()
{
    for (int b = 0; b < MouseButtonCount; ++b)
        if (_mouse[b].held && !(b == 0 && _pointerOwner == PointerOwner::Finger))
            Feed(InputEvent::MouseUp(b, _mousePosition));
    std::vector<Touch> touches = _touches;
    for (const auto& t : touches)
        if (t.fingerId >= 0 && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            Feed(InputEvent::TouchCancel(t.fingerId, t.position));
    for (int k = 1; k < KeyCodeCount; ++k)
        if (_keys[k].held) Feed(InputEvent::KeyUp(static_cast<KeyCode>(k)));
}

bool InputState::GetMouseButtonDown(int aButton) const
{
    return aButton >= 0 && aButton < MouseButtonCount && _mouse[aButton].down;
}
bool InputState::GetMouseButton(int aButton) const
{
    return aButton >= 0 && aButton < MouseButtonCount && _mouse[aButton].held;
}
bool InputState::GetMouseButtonUp(int aButton) const
{
    return aButton >= 0 && aButton < MouseButtonCount && _mouse[aButton].up;
}

Touch InputState::GetTouch(int aIndex) const
{
    if (aIndex < 0 || aIndex >= TouchCount())
    {
        Log::Warning("Input ► GetTouch(" + std::to_string(aIndex) + ") is out of range (" +
                     std::to_string(TouchCount()) + " touches).");
        return Touch{};
    }
    return _touches[aIndex];
}

const Touch* InputState::FindTouch(int aFingerId) const
{
    // The newest match: a finger that ends and comes back is held over a frame, so two never meet.
    const Touch* found = nullptr;
    for (const auto& t : _touches)
        if (t.fingerId == aFingerId) found = &t;
    return found;
}

bool InputState::GetKeyDown(KeyCode aKey) const
{
    const int k = static_cast<int>(aKey);
    return k > 0 && k < KeyCodeCount && _keys[k].down;
}
bool InputState::GetKey(KeyCode aKey) const
{
    const int k = static_cast<int>(aKey);
    return k > 0 && k < KeyCodeCount && _keys[k].held;
}
bool InputState::GetKeyUp(KeyCode aKey) const
{
    const int k = static_cast<int>(aKey);
    return k > 0 && k < KeyCodeCount && _keys[k].up;
}

bool InputState::SetScreenSize(int aWidth, int aHeight)
{
    if (aWidth <= 0 || aHeight <= 0)
    {
        Log::Warning("Input ► Screen size " + std::to_string(aWidth) + "x" + std::to_string(aHeight) +
                     " ignored; keeping " + std::to_string(_screenWidth) + "x" +
                     std::to_string(_screenHeight) + ".");
        return false;
    }
    _screenWidth = aWidth;
    _screenHeight = aHeight;
    return true;
}

std::string InputState::Describe() const
{
    std::string s = "screen " + std::to_string(_screenWidth) + "x" + std::to_string(_screenHeight) + "\n";
    s += "pointer " + FormatVector(_mousePosition) + " delta " + FormatVector(MouseDelta()) + "\n";
    for (int b = 0; b < MouseButtonCount; ++b)
        if (_mouse[b].held || _mouse[b].down || _mouse[b].up)
            s += "button " + std::to_string(b) + (_mouse[b].held ? " held" : "") +
                 (_mouse[b].down ? " down" : "") + (_mouse[b].up ? " up" : "") + "\n";
    for (const auto& t : _touches)
        s += "touch " + std::to_string(t.fingerId) + " " + std::string(TouchPhaseName(t.phase)) + " " +
             FormatVector(t.position) + " delta " + FormatVector(t.deltaPosition) + "\n";
    for (int k = 1; k < KeyCodeCount; ++k)
        if (_keys[k].held || _keys[k].down || _keys[k].up)
            s += "key " + std::string(KeyCodeName(static_cast<KeyCode>(k))) + (_keys[k].held ? " held" : "") +
                 (_keys[k].down ? " down" : "") + (_keys[k].up ? " up" : "") + "\n";
    if (!_heldOver.empty()) s += "held over " + std::to_string(_heldOver.size()) + " events\n";
    return s;
}
} // namespace Anvil
