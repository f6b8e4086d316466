/*
 * Numbers and counts scene objects and routes Destroy() to the subclass's DestroyRequested(). The
 * id and count are plain statics without locking, so creation and freeing belong on one thread.
 */
#include "platform/scene/Object.h"

#include "platform/time/Routines.h"

#include <atomic>
#include <unordered_set>

namespace Anvil
{
namespace
{
std::uint64_t NextId()
{
    static std::uint64_t id = 0;
    return ++id;
}
std::unordered_set<const Object*>& Tracked()
{
    static std::unordered_set<const Object*> set;
    return set;
}
std::size_t& Count()
{
    static std::size_t n = 0;
    return n;
}
} // namespace

Object::Object(std::string aName) : _name(std::move(aName)), _id(NextId())
{
    ++Count();
#ifdef WORKBENCH_LEAK_CHECK
    Tracked().insert(this);
#endif
}

Object::~Object()
{
    --Count();
#ifdef WORKBENCH_LEAK_CHECK
    Tracked().erase(this);
#endif
}

// Empty unless WORKBENCH_LEAK_CHECK is defined, whereas LiveCount() works in every build.
std::vector<const Object*> Object::LiveObjects()
{
    return {Tracked().begin(), Tracked().end()};
}

std::size_t Object::LiveCount()
{
    return Count();
}

void Object::Destroy(Object* aObject, float aDelay)
{
    if (IsNone(aObject)) return;
    if (aDelay > 0.f)
    {
        Object* target = aObject;
        // The lambda holds a raw pointer, so the object's watch goes along with it.
        Routines::Invoke([target] { Object::Destroy(target); }, aDelay, nullptr, aObject->Watch());
        return;
    }
    aObject->DestroyRequested();
}
} // namespace Anvil
