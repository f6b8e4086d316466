#pragma once
// ContactTracker: turns "these pairs touch now" into enter / stay / exit.
//
// The world reports every touching pair once per step (Begin, Report...,
// End); the tracker compares with the step before and yields one event per
// pair and change: Enter the first step two colliders touch, Stay on every
// further step, Exit the first step they no longer do. A pair whose kind
// changes (a collider became or stopped being a trigger) exits as the old
// kind and enters as the new one. A collider that leaves the world (disabled,
// removed) ends its pairs at once through Forget. Events are ordered: exits of
// forgotten colliders first, then by pair. Bullet-free; main thread only.
#include "platform/physics/PhysicsTypes.h"

#include <cstdint>
#include <vector>

namespace Anvil
{
class ContactTracker
{
  public:
    void Begin();
    // A pair touching in this step; a and b in any order (stored lower slot first).
    void Report(const ContactEvent& aTouch);
    void End();

    // Ends every pair of aId now. The exit events go to aOut when given, else
    // they open the next step's events.
    void Forget(ColliderId aId, std::vector<ContactEvent>* aOut = nullptr);
    void Clear();

    // Events of the last End(); valid until the next End().
    [[nodiscard]] const std::vector<ContactEvent>& Events() const { return _events; }
    [[nodiscard]] bool IsTouching(ColliderId aA, ColliderId aB) const;
    [[nodiscard]] std::size_t PairCount() const { return _previous.size(); }

  private:
    static std::uint64_t Key(const ContactEvent& aEvent);
    static ContactEvent Exit(const ContactEvent& aTouch);

    std::vector<ContactEvent> _previous; // touching at the last End(), sorted by Key
    std::vector<ContactEvent> _current;
    std::vector<ContactEvent> _pending; // exits of forgotten colliders
    std::vector<ContactEvent> _events;
};
} // namespace Anvil
