#pragma once
// Input from SDL: mouse, touch, keys, window size, quit request.
//
// Poll drains SDL's event queue (when SDL's event subsystem runs) and feeds the state. Mouse positions
// are converted from window units to pixels, y flipped so 0 is the bottom row. Finger positions arrive
// normalised (0..1) and are scaled to pixels the same way. SDL's own mouse-from-touch and
// touch-from-mouse copies are skipped: the state already makes the first finger the pointer. SDL's
// large finger ids become small ones (the lowest free, from 0). Losing the window's focus releases
// everything held, since the matching release events may never arrive.
// An app that pumps SDL events itself hands them over with HandleEvent and turns pumping off.
#include "platform/base/Event.h"
#include "platform/input/IInputSource.h"
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <functional>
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

    void Poll(InputState& aState, std::int64_t aFrameIndex) override;
    // Translates one SDL event; what it means for the game is fed on the next Poll.
    void HandleEvent(const SDL_Event& aEvent);
    // Whether Poll drains SDL's queue itself (the default).
    void SetPumpEvents(bool aPump) { _pump = aPump; }
    // Off: nothing is fed to the state (a replay drives it), while quit requests and EventResized still
    // work. On by default.
    void SetForwardInput(bool aForward) { _forward = aForward; }
    // Sees every SDL event drained by Poll before translation (window events for the renderer...).
    void SetRawEventHook(std::function<void(const SDL_Event&)> aHook) { _hook = std::move(aHook); }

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
    std::function<void(const SDL_Event&)> _hook;
    int _width = 0;
    int _height = 0;
    float _scaleX = 1.f; // pixels per window unit
    float _scaleY = 1.f;
    bool _sizeKnown = false;
    bool _pump = true;
    bool _forward = true;
    bool _quit = false;
};
} // namespace Anvil
