#pragma once
// Object: the base of everything that lives in a scene (GameObject, Component).
//
// Scene objects are owned by their scene (components by their GameObject);
// everyone else holds Ref<T>. Destroy() marks an object dead at once (every
// Ref and LifeWatch reads empty from the call on) and frees it at the end of
// the frame, when the scene manager flushes its destroy queue.
#include "platform/base/Lifetime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Anvil
{
class Object
{
  public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] const std::string& GetName() const { return _name; }
    void SetName(std::string aName) { _name = std::move(aName); }
    [[nodiscard]] std::uint64_t GetInstanceId() const { return _id; }
    [[nodiscard]] LifeWatch Watch() const { return _life.Watch(); }
    [[nodiscard]] bool IsAlive() const { return _life.Alive(); }

    // Deferred destruction of a GameObject (with its children) or a Component.
    // Null and already-destroyed objects are ignored. With aDelay > 0 the
    // object is marked when the delay (scaled time) has passed.
    static void Destroy(Object* aObject, float aDelay = 0.f);

    // Objects not yet freed (debug and sanitizer builds track them for the exit report).
    [[nodiscard]] static std::vector<const Object*> LiveObjects();
    [[nodiscard]] static std::size_t LiveCount();

  protected:
    explicit Object(std::string aName);
    // Marks dead; the owner frees later.
    void EndLife() { _life.End(); }
    virtual void DestroyRequested() = 0;

  private:
    std::string _name;
    std::uint64_t _id;
    Lifetime _life;
};

// Engine's "none" for destroyed objects: true when aObject is null or destroyed.
inline bool IsNone(const Object* aObject)
{
    return !aObject || !aObject->IsAlive();
}
} // namespace Anvil
