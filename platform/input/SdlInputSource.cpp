/*
 * Turns SDL events into the game's own input events in two steps. HandleEvent translates an event
 * as it arrives, using the size, scale and finger table of that moment, and queues the result;
 * Poll later passes the queue to the InputState in arrival order. A position queued before a
 * resize therefore keeps the pixels it was converted to. Quit requests and EventResized bypass the
 * queue and take effect inside HandleEvent.
 */
#include "platform/input/SdlInputSource.h"

#include "platform/input/InputState.h"

#include <SDL.h>

#include <algorithm>

namespace Anvil
{
namespace
{
KeyCode Translate(SDL_Keycode aKey)
{
    // SDL's letter and digit keycodes are their ASCII values, so an offset from the first is
    // enough: SDLK_c is 2 past SDLK_a and becomes KeyCode::A + 2. This relies on KeyCode keeping
    // its letters and its digits in unbroken runs.
    if (aKey >= SDLK_a && aKey <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (aKey - SDLK_a));
    if (aKey >= SDLK_0 && aKey <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (aKey - SDLK_0));
    switch (aKey)
    {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    default:
        return KeyCode::None;
    }
}

// SDL numbers the middle button 2 and the right one 3, while the result is 1 for right and 2 for
// middle. Other buttons give -1, which HandleEvent drops.
int TranslateButton(Uint8 aButton)
{
    switch (aButton)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}
} // namespace

SdlInputSource::SdlInputSource(SDL_Window* aWindow) : _window(aWindow)
{
    RefreshScale();
}

void SdlInputSource::RefreshScale()
{
    if (!_window) return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(_window, &w, &h);
    SDL_GetWindowSizeInPixels(_window, &pw, &ph);
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return; // minimised: keep the last good size
    _width = pw;
    _height = ph;
    _scaleX = float(pw) / float(w);
    _scaleY = float(ph) / float(h);
    _sizeKnown = true;
}

void SdlInputSource::SetScreenSize(int aWidth, int aHeight)
{
    if (aWidth <= 0 || aHeight <= 0) return;
    _width = aWidth;
    _height = aHeight;
    _sizeKnown = true;
}

void SdlInputSource::Poll(InputState& aState, std::int64_t)
{
    // With no window size or resize event yet, the size comes from the state. If that is zero too,
    // _sizeKnown stays false and the next poll asks again.
    if (!_sizeKnown) SetScreenSize(aState.ScreenWidth(), aState.ScreenHeight());
    std::vector<Pending> pending;
    // The queue is emptied before the forwarding check, so events that arrive while forwarding is
    // off are discarded instead of bursting into the state once it is on again.
    pending.swap(_pending);
    if (!_forward) return;
    for (const auto& p : pending)
    {
        if (p.releaseAll)
            aState.ReleaseAll();
        else
            aState.Feed(p.event);
    }
}

Vector2 SdlInputSource::MousePixels(int aX, int aY) const
{
    const float x = float(aX) * _scaleX;
    // SDL counts rows down from 0, so the top row maps to _height - 1: with 1080 pixels and a
    // scale of 2, row 0 becomes 1079 and row 539 becomes 1. Positions left of or below the window
    // are held at 0; the right and top have no limit here.
    const float y = float(_height) - 1.f - float(aY) * _scaleY;
    return {std::max(x, 0.f), std::max(y, 0.f)};
}

Vector2 SdlInputSource::FingerPixels(float aX, float aY) const
{
    const float x = std::clamp(aX, 0.f, 1.f) * float(_width);
    const float y = (1.f - std::clamp(aY, 0.f, 1.f)) * float(_height);
    return {x, y};
}

int SdlInputSource::FingerFor(std::int64_t aTouchId, std::int64_t aFingerId, bool aCreate)
{
    for (const auto& f : _fingers)
        if (f.touchId == aTouchId && f.fingerId == aFingerId) return f.id;
    if (!aCreate) return -1;
    int id = 0;
    // The search starts from 0 for each new finger: with 0 and 2 held, the next one gets 1.
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const FingerSlot& f) { return f.id == id; }))
        ++id;
    _fingers.push_back({aTouchId, aFingerId, id});
    return id;
}

void SdlInputSource::FreeFinger(int aId)
{
    std::erase_if(_fingers, [aId](const FingerSlot& f) { return f.id == aId; });
}

void SdlInputSource::HandleEvent(const SDL_Event& aEvent)
{
    const auto feed = [this](const InputEvent& aInput) { _pending.push_back({aInput}); };
    switch (aEvent.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (aEvent.button.which == SDL_TOUCH_MOUSEID) return;
        const int button = TranslateButton(aEvent.button.button);
        if (button < 0) return;
        const Vector2 p = MousePixels(aEvent.button.x, aEvent.button.y);
        feed(aEvent.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(button, p)
                                                : InputEvent::MouseUp(button, p));
        return;
    }
    case SDL_MOUSEMOTION:
        if (aEvent.motion.which == SDL_TOUCH_MOUSEID) return;
        feed(InputEvent::MouseMove(MousePixels(aEvent.motion.x, aEvent.motion.y)));
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        const SDL_TouchFingerEvent& f = aEvent.tfinger;
        if (f.touchId == SDL_MOUSE_TOUCHID) return;
        const int id = FingerFor(f.touchId, f.fingerId, aEvent.type == SDL_FINGERDOWN);
        if (id < 0) return; // motion or release of a finger we never saw go down
        const Vector2 p = FingerPixels(f.x, f.y);
        if (aEvent.type == SDL_FINGERDOWN)
            feed(InputEvent::TouchDown(id, p));
        else if (aEvent.type == SDL_FINGERMOTION)
            feed(InputEvent::TouchMove(id, p));
        else
        {
            // The slot is freed once the release has its id; from then on the next finger down may
            // be given the same number.
            feed(InputEvent::TouchUp(id, p));
            FreeFinger(id);
        }
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        if (aEvent.key.repeat) return;
        // The desktop's quit shortcut; the Q key itself is not the game's then.
        if (aEvent.key.keysym.sym == SDLK_q && (aEvent.key.keysym.mod & KMOD_CTRL) != 0)
        {
            if (aEvent.type == SDL_KEYDOWN) _quit = true;
            return;
        }
        const KeyCode key = Translate(aEvent.key.keysym.sym);
        if (key == KeyCode::None) return;
        feed(aEvent.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
        return;
    }
    case SDL_WINDOWEVENT:
        if (aEvent.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            // Both ways of updating ignore a size that is not positive, so comparing before and
            // after keeps a minimised window from announcing a resize.
            const int oldW = _width, oldH = _height;
            if (_window)
                RefreshScale();
            else
                SetScreenSize(aEvent.window.data1, aEvent.window.data2);
            if (_width != oldW || _height != oldH)
            {
                feed(InputEvent::Resize(_width, _height));
                EventResized.Raise(_width, _height);
            }
        }
        else if (aEvent.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        {
            // The release joins the queue instead of acting at once, so it lands after the presses
            // already waiting there. With the finger table cleared, later motion or release of
            // those fingers finds no slot and is ignored until they go down again.
            _pending.push_back({InputEvent{}, true});
            _fingers.clear();
        }
        return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        _quit = true;
        return;
    default:
        return;
    }
}
} // namespace Anvil
