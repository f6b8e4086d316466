#pragma once
// EventHook: one listener on an object's event that a screen attaches and
// detaches as it shows and hides, never twice. The object may die first (its
// event goes with it; detaching then only forgets). A missing object makes
// attaching a no-op that still counts as attached, so the screen's
// bookkeeping holds.
//   _claim.Attach(btnClaim.Get(), &UIButtonTrigger::EventClick, [this] { EventClaim.Raise(); });
#include "platform/base/Event.h"
#include "platform/scene/Object.h"

#include <functional>

namespace Kiln
{
class EventHook
{
  public:
    template <typename T> void Attach(T* aOwner, Anvil::Event<> T::*aEvent, std::function<void()> aHandler)
    {
        if (_attached) return;
        _attached = true;
        if (!aOwner) return;
        _event = &(aOwner->*aEvent);
        _owner = static_cast<const Anvil::Object*>(aOwner)->Watch();
        _token = _event->Subscribe(std::move(aHandler));
    }
    void Detach()
    {
        if (!_attached) return;
        _attached = false;
        if (_event && _owner.Alive()) _event->Unsubscribe(_token);
        _event = nullptr;
    }
    [[nodiscard]] bool IsAttached() const { return _attached; }

  private:
    Anvil::Event<>* _event = nullptr;
    Anvil::LifeWatch _owner;
    Anvil::EventToken _token = 0;
    bool _attached = false;
};
} // namespace Kiln
