#pragma once
// AppEvents: notices about the application as a whole, raised by the
// platform (the window and the system) and heard by any layer without a
// dependency on the application itself. They live in the current engine
// context, so a fresh context (a test, a new run) starts with no listeners.
//
// EventPause()(true): the application went to the background (window
// minimised or hidden, focus lost, the system's background notice);
// EventPause()(false): it came back. EventQuit(): the run is ending, raised
// once before anything is shut down (the preference store is still open, the
// scenes still live). Listeners bound to an owner's LifeWatch end with the
// owner.
//
// RequestQuit(): any layer asks the run to end after the current frame (the
// lobby's back key); the application reads QuitRequested() after each frame.
// Main thread only.
#include "platform/base/Context.h"
#include "platform/base/Event.h"

namespace Anvil
{
struct AppEvents
{
    [[nodiscard]] static Event<bool>& EventPause() { return Context::Current().Get<AppEvents>()._pause; }
    [[nodiscard]] static Event<>& EventQuit() { return Context::Current().Get<AppEvents>()._quitting; }
    static void RequestQuit() { Context::Current().Get<AppEvents>()._quit = true; }
    [[nodiscard]] static bool QuitRequested() { return Context::Current().Get<AppEvents>()._quit; }

  private:
    Event<bool> _pause;
    Event<> _quitting;
    bool _quit = false;
};
} // namespace Anvil
