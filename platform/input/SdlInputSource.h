#pragma once
// Input from SDL: mouse, touch, keys, window size, quit request.
//
// It never drains SDL's queue itself: whoever owns the window (SdlDisplay::PumpEvents, the one place
// the queue is drained) hands every event over with HandleEvent, and Poll feeds what they mean to the
// state in the next Input stage. Mouse positions are converted from window units to pixels, y flipped
// so 0 is the bottom row. Finger positions arrive
// normalised (0..1) and are scaled to pixels the same way. SDL's own mouse-from-touch and
// touch-from-mouse copies are skipped: the state already makes the first finger the pointer. SDL's
// large finger ids become small ones (the lowest free, from 0). Losing the window's focus releases
// everything held, since the matching release events may never arrive. Ctrl+Q, a closed window's
// SDL_QUIT and the system's termination notice set the quit request; Escape and the phone's back
// button are KeyCode::Back. Pointer ids follow platform/input/Pointer.h.
#include "platform/base/Event.h"
#include "platform/input/IInputSource.h"
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace Anvil
{
class SdlInputSource : public IInputSource
{
  public:
    // aWindow may be null: sizes then come from resize events and the state's screen size.
    explicit SdlInputSource(SDL_Window* aWindow = nullptr);

    // Feeds what the events handed over since the last poll mean.
    void Poll(InputState& aState, std::int64_t aFrameIndex) override;
    // Translates one SDL event; what it means for the game is fed on the next Poll.
    void HandleEvent(const SDL_Event& aEvent);
    // Off: nothing is fed to the state (a replay drives it), while quit requests and EventResized still
    // work. On by default.
    void SetForwardInput(bool aForward) { _forward = aForward; }

    [[nodiscard]] bool QuitRequested() const { return _quit; }
    void ClearQuitRequest() { _quit = false; }
    // Size in pixels used to convert positions.
    void SetScreenSize(int aWidth, int aHeight);
    [[nodiscard]] int ScreenWidth() const { return _width; }
    [[nodiscard]] int ScreenHeight() const { return _height; }

    // Raised with the new pixel size when the window's size changes.
    Event<int, int> EventResized;

  private:
    struct Pending
    {
        InputEvent event;
        bool releaseAll = false;
    };
    struct FingerSlot
    {
        std::int64_t touchId;
        std::int64_t fingerId;
        int id;
    };

    Vector2 MousePixels(int aX, int aY) const;
    Vector2 FingerPixels(float aX, float aY) const;
    int FingerFor(std::int64_t aTouchId, std::int64_t aFingerId, bool aCreate);
    void FreeFinger(int aId);
    void RefreshScale();

    SDL_Window* _window;
    std::vector<Pending> _pending;
    std::vector<FingerSlot> _fingers;
    int _width = 0;
    int _height = 0;
    float _scaleX = 1.f; // pixels per window unit
    float _scaleY = 1.f;
    bool _sizeKnown = false;
    bool _forward = true;
    bool _quit = false;
};
} // namespace Anvil
