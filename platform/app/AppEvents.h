#pragma once
// AppEvents: notices about the application as a whole, raised by the
// platform (the window and the system) and heard by any layer without a
// dependency on the application itself.
//
// EventPause(true): the application went to the background (window
// minimised or hidden, focus lost, the system's background notice);
// EventPause(false): it came back. Listeners bound to an owner's LifeWatch
// end with the owner. Main thread only.
#include "platform/base/Event.h"

namespace Anvil
{
struct AppEvents
{
    static inline Event<bool> EventPause;
};
} // namespace Anvil
