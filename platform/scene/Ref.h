#pragma once
// Ref<T>: a checked, non-owning handle to a scene object or component.
// Reads empty (Get() == nullptr, false in a condition) once the object is
// destroyed, so "a destroyed object compares as none" holds everywhere.
#include "platform/scene/Object.h"

#include <cstddef>
#include <type_traits>

namespace Anvil
{
template <typename T> class Ref
{
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* aObject) : _ptr(aObject)
    {
        if (aObject) _watch = static_cast<const Object*>(aObject)->Watch();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& aOther) : Ref(static_cast<T*>(aOther.Get()))
    {
    }

    [[nodiscard]] T* Get() const { return _ptr && _watch.Alive() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    void Reset() { *this = Ref(); }
    // Pointer the handle was made from, even if dead (for identity checks only).
    [[nodiscard]] const T* Raw() const { return _ptr; }

    friend bool operator==(const Ref& aA, const Ref& aB) { return aA.Get() == aB.Get(); }
    friend bool operator==(const Ref& aA, std::nullptr_t) { return aA.Get() == nullptr; }
    friend bool operator==(const Ref& aA, const T* aB) { return aA.Get() == aB; }

  private:
    T* _ptr = nullptr;
    LifeWatch _watch;
};
} // namespace Anvil
