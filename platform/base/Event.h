#pragma once
// Event<Args...>: a typed multicast event.
//
// Handlers run in subscription order. Subscribe returns a token for
// Unsubscribe; a subscription made with an owner's LifeWatch ends by itself
// when the owner dies (its handler is never called afterwards).
// Raising is re-entrant and safe while handlers change the subscriber list:
// handlers subscribed during a raise are first called by the next raise;
// handlers unsubscribed during a raise are not called any more, even later
// in the same raise. Main thread only.
#include "platform/base/Lifetime.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Anvil
{
using EventToken = std::uint64_t;

template <typename... Args> class Event
{
  public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler aHandler) { return Add(std::move(aHandler), LifeWatch{}, false); }
    // The subscription ends when aOwner dies.
    EventToken Subscribe(const LifeWatch& aOwner, Handler aHandler)
    {
        return Add(std::move(aHandler), aOwner, true);
    }
    EventToken operator+=(Handler aHandler) { return Subscribe(std::move(aHandler)); }

    bool Unsubscribe(EventToken aToken)
    {
        for (auto* list : {&_slots, &_added})
            for (auto& s : *list)
                if (s.id == aToken && !s.removed)
                {
                    s.removed = true;
                    _dirty = true;
                    if (_depth == 0) Compact();
                    return true;
                }
        return false;
    }

    void Clear()
    {
        for (auto& s : _slots)
            s.removed = true;
        _added.clear();
        _dirty = true;
        if (_depth == 0) Compact();
    }

    void Raise(Args... aArgs)
    {
        ++_depth;
        const std::size_t count = _slots.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            // Index, not reference: a nested Compact never runs while _depth > 0,
            // and new subscribers go to _added, so _slots does not move.
            if (_slots[i].removed) continue;
            if (_slots[i].owned && !_slots[i].owner.Alive())
            {
                _slots[i].removed = true;
                _dirty = true;
                continue;
            }
            _slots[i].handler(aArgs...);
        }
        if (--_depth == 0) Compact();
    }
    void operator()(Args... aArgs) { Raise(std::forward<Args>(aArgs)...); }

    [[nodiscard]] std::size_t Count() const
    {
        std::size_t n = 0;
        for (auto* list : {&_slots, &_added})
            for (auto& s : *list)
                if (!s.removed && (!s.owned || s.owner.Alive())) ++n;
        return n;
    }
    [[nodiscard]] bool Empty() const { return Count() == 0; }

  private:
    struct Slot
    {
        EventToken id;
        Handler handler;
        LifeWatch owner;
        bool owned;
        bool removed = false;
    };

    EventToken Add(Handler aHandler, const LifeWatch& aOwner, bool aOwned)
    {
        const EventToken id = ++_nextId;
        Slot s{id, std::move(aHandler), aOwner, aOwned};
        if (_depth > 0)
        {
            _added.push_back(std::move(s));
            _dirty = true;
        }
        else
            _slots.push_back(std::move(s));
        return id;
    }

    void Compact()
    {
        if (!_dirty) return;
        std::erase_if(_slots, [](const Slot& s) { return s.removed; });
        for (auto& s : _added)
            if (!s.removed) _slots.push_back(std::move(s));
        _added.clear();
        _dirty = false;
    }

    std::vector<Slot> _slots;
    std::vector<Slot> _added;
    EventToken _nextId = 0;
    int _depth = 0;
    bool _dirty = false;
};
} // namespace Anvil
