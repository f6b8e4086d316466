/*
 * Turns a stream of raw events into the stable picture of one frame: buttons, keys and pointers
 * with their edges and phases. Feed logs an event and passes it to Dispatch, which either applies
 * it now or holds it over, so that a button, finger or key changes at most once per frame.
 * BeginFrame clears the last frame's edges and then dispatches the held-over events, so it must
 * run before the new frame's events are fed. Mouse and fingers share the primary pointer through
 * _pointerOwner: whoever presses first drives it until release.
 */
#include "platform/input/InputState.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace Anvil
{
namespace
{
// The kind keeps button 0, finger 0 and a key of the same number apart when Dispatch compares
// parts.
constexpr int MouseKind = 0;
constexpr int FingerKind = 1;
constexpr int KeyKind = 2;
// Stands for all buttons and moves together; no tracked button has this id.
constexpr int WholeMouse = -1;

// True for events that press or release something. Moves are not edges, as several can add up
// within one frame.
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

// The order matters: old edges, ended fingers and deltas go first, so that what the held-over
// events set at the end belongs to the new frame.
void InputState::BeginFrame()
{
    _frameEvents.clear();
    for (auto& b : _mouse)
        b.down = b.up = false;
    for (auto& k : _keys)
        k.down = k.up = false;
    // Saved before the held-over events run, since they may already move the mouse.
    _frameStartMouse = _mousePosition;
    // Lifted fingers are gone; a released mouse goes back to hovering.
    std::erase_if(_pointers,
                  [](const Pointer& p) { return p.kind == PointerKind::Finger && !p.IsPressed(); });
    for (auto& p : _pointers)
    {
        if (p.kind == PointerKind::Mouse && !p.IsPressed()) p.hovering = true;
        p.phase = TouchPhase::Stationary;
        p.delta = {0.f, 0.f};
    }
    _changedThisFrame.clear();
    _waiting.clear();
    // Works on a swapped-out list because Dispatch may hold an event over again, which would
    // change _heldOver during the loop.
    std::vector<InputEvent> heldOver;
    heldOver.swap(_heldOver);
    for (const auto& e : heldOver)
        Dispatch(e);
}

// Logs the event in the frame it arrives, even if it is applied later. BeginFrame calls Dispatch
// directly, so a held-over event is not logged twice and a recording keeps the source's own
// timing.
void InputState::Feed(const InputEvent& aEvent)
{
    _frameEvents.push_back(aEvent);
    Dispatch(aEvent);
}

// Spreads quick changes over frames so the game sees each one. If a finger's down, up, down and up
// all arrive in frame 1, the first down applies at once and the other three wait; frame 2 applies
// the up, frame 3 the second down, frame 4 the last up.
void InputState::Dispatch(const InputEvent& aEvent)
{
    // A resize has no edge to protect and applies at once.
    if (aEvent.type == InputEventType::Resize)
    {
        Apply(aEvent);
        return;
    }
    Part waitPart{};
    Part edgePart{};
    if (aEvent.IsMouse())
    {
        // Edges count per button, so left and right can both go down in one frame. Waiting counts
        // for the whole mouse: once one mouse event is held over, later moves and clicks queue
        // behind it and keep their order.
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
    // The part counts as changed even if Apply then ignores the event, such as a repeated KeyDown.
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
    // Checked before the id is used as an index into _mouse.
    const bool validButton = aEvent.id >= 0 && aEvent.id < MouseButtonCount;
    if (aEvent.type != InputEventType::MouseMove && !validButton)
    {
        Log::Warning("Input ► Mouse button " + std::to_string(aEvent.id) + " is not tracked (0 to 2).");
        return;
    }
    // While a finger drives the pointer the mouse neither moves it nor presses its left button.
    if (_pointerOwner == PointerOwner::Finger && (aEvent.type == InputEventType::MouseMove || aEvent.id == 0))
        return;

    // The right and middle buttons still work while a finger drives the pointer, but leave its
    // position alone.
    if (_pointerOwner != PointerOwner::Finger) _mousePosition = aEvent.position;
    Pointer& mouse = MousePointer(aEvent.position);
    switch (aEvent.type)
    {
    case InputEventType::MouseDown:
        if (_mouse[aEvent.id].held) return;
        Press(_mouse[aEvent.id]);
        if (aEvent.id == 0)
        {
            _pointerOwner = PointerOwner::Mouse;
            // BeginPress rebuilds the mouse entry in _pointers, so the mouse reference must not be
            // used after this call.
            BeginPress(mouse, aEvent.position);
        }
        break;
    case InputEventType::MouseUp:
        if (!_mouse[aEvent.id].held) return;
        Release(_mouse[aEvent.id]);
        if (aEvent.id == 0)
        {
            // A finger that is already down does not take over here; only a new TouchDown claims a
            // free pointer.
            _pointerOwner = PointerOwner::None;
            if (mouse.IsPressed())
            {
                MovePointer(mouse, aEvent.position);
                mouse.phase = TouchPhase::Ended;
            }
        }
        break;
    default:
        MovePointer(mouse, aEvent.position);
        break;
    }
}

// Each finger gets its own pointer entry, and one that lands while nobody owns the primary pointer
// also acts as the left mouse button. If finger 3 lands, then 5, then 3 lifts, button 0 is
// released and finger 5 stays a plain touch.
void InputState::ApplyTouch(const InputEvent& aEvent)
{
    if (aEvent.id < 0)
    {
        Log::Warning("Input ► Finger id " + std::to_string(aEvent.id) +
                     " ignored: finger ids are 0 or more.");
        return;
    }
    // Null when the finger is not down, in which case its moves and releases are dropped.
    Pointer* touch = FindActivePress(aEvent.id);
    const bool drivesPointer = _pointerOwner == PointerOwner::Finger && _pointerFinger == aEvent.id;
    switch (aEvent.type)
    {
    case InputEventType::TouchDown:
        // A second down for a finger that is already down: the source lost its release; treat it as a move.
        if (touch)
        {
            MovePointer(*touch, aEvent.position);
            if (drivesPointer) _mousePosition = aEvent.position;
            return;
        }
        BeginFinger(aEvent.id, aEvent.position);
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
        MovePointer(*touch, aEvent.position);
        if (drivesPointer) _mousePosition = aEvent.position;
        break;
    default: // up or cancel
        if (!touch) return;
        MovePointer(*touch, aEvent.position);
        // Set after MovePointer, which could otherwise turn a Stationary press into Moved and hide
        // the end.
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

// The held checks keep a repeated KeyDown from raising the down edge again, and a stray KeyUp from
// raising an up edge.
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

// A lifted finger stays listed until the next BeginFrame, so matching the id alone is not enough.
Pointer* InputState::FindActivePress(int aId)
{
    for (auto& p : _pointers)
        if (p.id == aId && p.IsPressed()) return &p;
    return nullptr;
}

// Finds the one mouse entry, or adds it on first use, so a game played by touch alone lists no
// mouse. The reference holds until _pointers is next resized.
Pointer& InputState::MousePointer(Vector2 aPosition)
{
    for (auto& p : _pointers)
        if (p.kind == PointerKind::Mouse) return p;
    Pointer mouse;
    mouse.id = PointerId::Mouse;
    mouse.kind = PointerKind::Mouse;
    mouse.position = aPosition;
    mouse.phase = TouchPhase::Moved; // it just came into view
    mouse.hovering = true;
    _pointers.push_back(mouse);
    return _pointers.back();
}

void InputState::BeginPress(Pointer& aPointer, Vector2 aPosition)
{
    // A press begins now: it goes behind the presses that began before it.
    Pointer press = aPointer;
    press.position = aPosition;
    press.delta = {0.f, 0.f};
    press.phase = TouchPhase::Began;
    press.hovering = false;
    // aPointer refers into _pointers and is no longer valid from here on, which is why the press
    // was copied first.
    std::erase_if(_pointers, [&press](const Pointer& p) { return p.id == press.id; });
    _pointers.push_back(press);
}

void InputState::BeginFinger(int aId, Vector2 aPosition)
{
    _pointers.push_back({aId, PointerKind::Finger, aPosition, {0.f, 0.f}, TouchPhase::Began, false});
}

// Deltas add up within a frame: moves from (10, 10) to (14, 10) and then (15, 12) give a delta of
// (5, 2). A move to the same place changes nothing, so the phase can stay Stationary.
void InputState::MovePointer(Pointer& aPointer, Vector2 aPosition)
{
    if (aPosition == aPointer.position) return;
    aPointer.delta += aPosition - aPointer.position;
    aPointer.position = aPosition;
    // A press that began this frame stays Began: the game must see the begin.
    if (aPointer.phase == TouchPhase::Stationary) aPointer.phase = TouchPhase::Moved;
}

// held lasts until Release, while down lasts until the next BeginFrame.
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

// Sends ordinary release events through Feed, so they are logged and obey the one-change rule: a
// key pressed in this same frame is released in the next one. Button 0 is left out while a finger
// drives it, because that finger's TouchCancel releases it.
void InputState::ReleaseAll()
{
    for (int b = 0; b < MouseButtonCount; ++b)
        if (_mouse[b].held && !(b == 0 && _pointerOwner == PointerOwner::Finger))
            Feed(InputEvent::MouseUp(b, _mousePosition));
    // Walks a copy, so the events fed in the loop cannot disturb it.
    const std::vector<Pointer> pointers = _pointers;
    for (const auto& p : pointers)
        if (p.kind == PointerKind::Finger && p.IsPressed()) Feed(InputEvent::TouchCancel(p.id, p.position));
    for (int k = 1; k < KeyCodeCount; ++k)
        if (_keys[k].held) Feed(InputEvent::KeyUp(static_cast<KeyCode>(k)));
}

// A button out of range reads as not pressed instead of indexing past _mouse.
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

namespace
{
Touch TouchOf(const Pointer& aPointer)
{
    return {aPointer.id, aPointer.position, aPointer.delta, aPointer.phase};
}
} // namespace

// May return the hovering mouse or a finger that ended this frame; null when no pointer has the
// id.
const Pointer* InputState::FindPointer(int aId) const
{
    // The newest match: a finger that ends and comes back is held over a frame, so two never meet.
    const Pointer* found = nullptr;
    for (const auto& p : _pointers)
        if (p.id == aId) found = &p;
    return found;
}

int InputState::TouchCount() const
{
    return static_cast<int>(
        std::count_if(_pointers.begin(), _pointers.end(), [](const Pointer& p) { return p.IsTouch(); }));
}

// aIndex counts touches only: index++ runs just for entries that pass IsTouch, so a hovering mouse
// takes no index. Indices from 0 to TouchCount() - 1 are valid.
Touch InputState::GetTouch(int aIndex) const
{
    int index = 0;
    if (aIndex >= 0)
        for (const auto& p : _pointers)
            if (p.IsTouch() && index++ == aIndex) return TouchOf(p);
    Log::Warning("Input ► GetTouch(" + std::to_string(aIndex) + ") is out of range (" +
                 std::to_string(TouchCount()) + " touches).");
    return Touch{};
}

// Looks up by id, not by index, and an absent finger is a normal answer without a warning.
std::optional<Touch> InputState::FindTouch(int aFingerId) const
{
    const Pointer* p = FindPointer(aFingerId);
    if (!p || !p->IsTouch()) return std::nullopt;
    return TouchOf(*p);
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

// Also reached through Resize events. A size that is not positive leaves the old one in place, so
// the stored size is not overwritten with zero.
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

// Lists only buttons and keys that are held or changed this frame, so an idle state gives just the
// screen and pointer lines.
std::string InputState::Describe() const
{
    std::string s = "screen " + std::to_string(_screenWidth) + "x" + std::to_string(_screenHeight) + "\n";
    s += "pointer " + FormatVector(_mousePosition) + " delta " + FormatVector(MouseDelta()) + "\n";
    for (int b = 0; b < MouseButtonCount; ++b)
        if (_mouse[b].held || _mouse[b].down || _mouse[b].up)
            s += "button " + std::to_string(b) + (_mouse[b].held ? " held" : "") +
                 (_mouse[b].down ? " down" : "") + (_mouse[b].up ? " up" : "") + "\n";
    for (const auto& p : _pointers)
        if (p.IsTouch())
            s += "touch " + std::to_string(p.id) + " " + std::string(TouchPhaseName(p.phase)) + " " +
                 FormatVector(p.position) + " delta " + FormatVector(p.delta) + "\n";
    for (int k = 1; k < KeyCodeCount; ++k)
        if (_keys[k].held || _keys[k].down || _keys[k].up)
            s += "key " + std::string(KeyCodeName(static_cast<KeyCode>(k))) + (_keys[k].held ? " held" : "") +
                 (_keys[k].down ? " down" : "") + (_keys[k].up ? " up" : "") + "\n";
    if (!_heldOver.empty()) s += "held over " + std::to_string(_heldOver.size()) + " events\n";
    return s;
}
} // namespace Anvil
