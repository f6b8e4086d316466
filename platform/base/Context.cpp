#include "platform/base/Context.h"

#include <algorithm>

namespace Anvil
{
namespace
{
Context* gCurrent = nullptr;
} // namespace

Context::Context() = default;

Context::~Context()
{
    _tearingDown = true;
    // Hooks may register more hooks; run until none is left, lowest order first.
    while (!_teardowns.empty())
    {
        auto next = std::min_element(_teardowns.begin(), _teardowns.end(),
                                     [](const Teardown& a, const Teardown& b) { return a.order < b.order; });
        std::function<void()> fn = std::move(next->fn);
        _teardowns.erase(next);
        if (fn) fn();
    }
    // A state freed here may reach one already gone; it is made again and freed in a later round.
    while (!_created.empty())
    {
        const std::size_t id = _created.back();
        _created.pop_back();
        std::unique_ptr<void, Deleter> slot = std::move(_slots[id]);
        slot.reset();
    }
}

Context& Context::Current()
{
    if (gCurrent) return *gCurrent;
    // Never freed: state reached while statics are torn down at exit must still be there.
    static Context* fallback = new Context();
    return *fallback;
}

std::size_t Context::NextSlotId()
{
    static std::atomic<std::size_t> next{0};
    return next++;
}

void* Context::Make(std::size_t aId, void* aState, Deleter aDeleter)
{
    if (aId >= _slots.size())
    {
        _slots.reserve(aId + 8);
        while (_slots.size() <= aId)
            _slots.emplace_back(nullptr, aDeleter);
    }
    _slots[aId] = std::unique_ptr<void, Deleter>(aState, aDeleter);
    _created.push_back(aId);
    return aState;
}

void Context::OnTeardown(int aOrder, std::function<void()> aFn)
{
    _teardowns.push_back({aOrder, std::move(aFn)});
}

ContextScope::ContextScope() : _context(std::make_unique<Context>())
{
    _context->_previous = gCurrent;
    gCurrent = _context.get();
}

ContextScope::~ContextScope()
{
    Context* previous = _context->_previous;
    // Torn down while still current, so what its states reach during teardown is its own.
    _context.reset();
    gCurrent = previous;
}
} // namespace Anvil
