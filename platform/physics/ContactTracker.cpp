/*
 * Compares the pairs touching in this step with those of the step before and emits enter, stay and
 * exit events. Report puts each pair in one fixed order, End sorts and merges the reports, then
 * walks both sorted lists side by side. The current list then becomes the baseline for the next
 * step, which Forget and IsTouching also work on.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace Anvil
{
std::uint64_t ContactTracker::Key(const ContactEvent& aEvent)
{
    // The lower slot sits in the high half, so pairs sort by it first and by the other slot
    // second. Slots 1 and 2 give 4294967298.
    return (static_cast<std::uint64_t>(aEvent.a.slot) << 32) | aEvent.b.slot;
}

ContactEvent ContactTracker::Exit(const ContactEvent& aTouch)
{
    ContactEvent e;
    e.phase = ContactPhase::Exit;
    e.isTrigger = aTouch.isTrigger;
    e.a = aTouch.a;
    e.b = aTouch.b;
    return e;
}

void ContactTracker::Begin()
{
    _current.clear();
}

void ContactTracker::Report(const ContactEvent& aTouch)
{
    ContactEvent e = aTouch;
    if (e.b.slot < e.a.slot)
    {
        // Everything directed "from b towards a" turns round with the pair.
        std::swap(e.a, e.b);
        for (auto& c : e.contacts)
            c.normal = -c.normal;
        e.relativeVelocity = -e.relativeVelocity;
        e.impulse = -e.impulse;
    }
    _current.push_back(e);
}

void ContactTracker::End()
{
    std::sort(_current.begin(), _current.end(),
              [](const ContactEvent& aA, const ContactEvent& aB) { return Key(aA) < Key(aB); });
    // Merge pairs reported more than once (one report per contact manifold).
    std::size_t out = 0;
    for (std::size_t i = 0; i < _current.size(); ++i)
    {
        // Sorting has put equal keys side by side, so comparing with the last kept entry is
        // enough.
        if (out > 0 && Key(_current[out - 1]) == Key(_current[i]))
        {
            ContactEvent& m = _current[out - 1];
            const ContactEvent& e = _current[i];
            m.isTrigger = m.isTrigger || e.isTrigger;
            // Contacts beyond the array's capacity are dropped, while impulses are still summed in
            // full.
            for (std::uint8_t c = 0; c < e.contactCount && m.contactCount < m.contacts.size(); ++c)
                m.contacts[m.contactCount++] = e.contacts[c];
            m.impulse += e.impulse;
            continue;
        }
        _current[out++] = _current[i];
    }
    _current.resize(out);

    _events.clear();
    _events.insert(_events.end(), _pending.begin(), _pending.end());
    _pending.clear();

    std::size_t p = 0, c = 0;
    // With previous keys 1 and 3 and current keys 2 and 3, this yields Exit 1, Enter 2 and Stay 3.
    while (p < _previous.size() || c < _current.size())
    {
        const bool takePrev =
            c == _current.size() || (p < _previous.size() && Key(_previous[p]) < Key(_current[c]));
        if (takePrev)
        {
            _events.push_back(Exit(_previous[p++]));
            continue;
        }
        const bool onlyCur = p == _previous.size() || Key(_current[c]) < Key(_previous[p]);
        ContactEvent e = _current[c++];
        if (onlyCur)
            e.phase = ContactPhase::Enter;
        else
        {
            const ContactEvent& before = _previous[p++];
            if (before.isTrigger != e.isTrigger)
            {
                _events.push_back(Exit(before));
                e.phase = ContactPhase::Enter;
            }
            else
                e.phase = ContactPhase::Stay;
        }
        _events.push_back(e);
    }
    // The list is already sorted, as the next walk needs, and erasing in Forget keeps that order.
    _previous.swap(_current);
    _current.clear();
}

void ContactTracker::Forget(ColliderId aId, std::vector<ContactEvent>* aOut)
{
    std::vector<ContactEvent>& out = aOut ? *aOut : _pending;
    // Taking the pair out of the baseline also stops the next End from emitting a second exit for
    // it.
    std::erase_if(_previous,
                  [&](const ContactEvent& aTouch)
                  {
                      if (aTouch.a != aId && aTouch.b != aId) return false;
                      out.push_back(Exit(aTouch));
                      return true;
                  });
}

void ContactTracker::Clear()
{
    _previous.clear();
    _current.clear();
    _pending.clear();
    _events.clear();
}

bool ContactTracker::IsTouching(ColliderId aA, ColliderId aB) const
{
    for (const ContactEvent& e : _previous)
        if ((e.a == aA && e.b == aB) || (e.a == aB && e.b == aA)) return true;
    return false;
}
} // namespace Anvil
