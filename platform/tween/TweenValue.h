#pragma once
// What a tween can animate, and how its getter and setter are stored.
//
// A value travels through the tween manager as up to four floats; TweenValue<T>
// packs and unpacks one type. Getters are kept in a Thunk: a callable stored
// in place (or boxed once, at creation, when it is larger than the room or not
// trivially copyable) and called through one function pointer, so nothing
// allocates per frame or goes through std::function. Setters have their own
// thunk (TweenRecord.h), whose entry point advances whole runs of tweens.
#include "platform/base/Math.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace Anvil
{
// How the manager interpolates the packed floats.
enum class TweenValueKind : std::uint8_t
{
    None,     // a pure timer: nothing is written
    Float,    // component-wise, 1 lane
    Vector2,  // 2 lanes
    Vector3,  // 3 lanes
    Vector4,  // 4 lanes (also Color)
    Rotation, // quaternion, spherical, the shortest way
};

template <typename T> struct TweenValue;

template <> struct TweenValue<float>
{
    static constexpr TweenValueKind Kind = TweenValueKind::Float;
    static void Pack(float aValue, float* aOut) { aOut[0] = aValue; }
    static float Unpack(const float* aIn) { return aIn[0]; }
};
template <> struct TweenValue<Vector2>
{
    static constexpr TweenValueKind Kind = TweenValueKind::Vector2;
    static void Pack(const Vector2& aValue, float* aOut)
    {
        aOut[0] = aValue.x;
        aOut[1] = aValue.y;
    }
    static Vector2 Unpack(const float* aIn) { return {aIn[0], aIn[1]}; }
};
template <> struct TweenValue<Vector3>
{
    static constexpr TweenValueKind Kind = TweenValueKind::Vector3;
    static void Pack(const Vector3& aValue, float* aOut)
    {
        aOut[0] = aValue.x;
        aOut[1] = aValue.y;
        aOut[2] = aValue.z;
    }
    static Vector3 Unpack(const float* aIn) { return {aIn[0], aIn[1], aIn[2]}; }
};
template <> struct TweenValue<Vector4>
{
    static constexpr TweenValueKind Kind = TweenValueKind::Vector4;
    static void Pack(const Vector4& aValue, float* aOut)
    {
        aOut[0] = aValue.x;
        aOut[1] = aValue.y;
        aOut[2] = aValue.z;
        aOut[3] = aValue.w;
    }
    static Vector4 Unpack(const float* aIn) { return {aIn[0], aIn[1], aIn[2], aIn[3]}; }
};
template <> struct TweenValue<Color>
{
    static constexpr TweenValueKind Kind = TweenValueKind::Vector4;
    static void Pack(const Color& aValue, float* aOut)
    {
        aOut[0] = aValue.r;
        aOut[1] = aValue.g;
        aOut[2] = aValue.b;
        aOut[3] = aValue.a;
    }
    static Color Unpack(const float* aIn) { return {aIn[0], aIn[1], aIn[2], aIn[3]}; }
};
template <> struct TweenValue<Quaternion>
{
    static constexpr TweenValueKind Kind = TweenValueKind::Rotation;
    static void Pack(const Quaternion& aValue, float* aOut)
    {
        aOut[0] = aValue.x;
        aOut[1] = aValue.y;
        aOut[2] = aValue.z;
        aOut[3] = aValue.w;
    }
    static Quaternion Unpack(const float* aIn) { return Quaternion(aIn[3], aIn[0], aIn[1], aIn[2]); }
};

template <typename T>
concept Tweenable = requires
{
    TweenValue<T>::Kind;
};

namespace TweenDetail
{
// The floats of one value, passed by value so that a call carries them in registers.
struct PackedValue
{
    float lanes[4] = {0, 0, 0, 0};
};

using Destroy = void (*)(void* aStorage);

// Whether a callable of type Fn is kept inside N bytes of a slot's storage (small and
// trivially copyable) rather than boxed once, with the storage keeping the pointer.
template <typename Fn, std::size_t N>
inline constexpr bool StoredInPlace =
    sizeof(Fn) <= N &&
    alignof(Fn) <= alignof(void*) && std::is_trivially_copyable_v<Fn>&& std::is_trivially_destructible_v<Fn>;

// The callable of type Fn that a slot's storage of N bytes keeps.
template <typename Fn, std::size_t N> Fn* StoredCallable(void* aStorage)
{
    if constexpr (StoredInPlace<Fn, N>)
        return std::launder(static_cast<Fn*>(aStorage));
    else
    {
        Fn* boxed;
        std::memcpy(&boxed, aStorage, sizeof boxed);
        return boxed;
    }
}

// Owns the callable kept in a slot (a trivially copyable struct with a `storage` array and
// entry points): a boxed one is freed with the owner, and moving hands it over.
template <typename Slot> class SlotOwner
{
  public:
    static constexpr std::size_t Room = sizeof(Slot::storage);
    static_assert(Room >= sizeof(void*), "the storage must hold at least a pointer for boxed callables");

    SlotOwner() = default;
    SlotOwner(const SlotOwner&) = delete;
    SlotOwner& operator=(const SlotOwner&) = delete;
    SlotOwner(SlotOwner&& aOther) noexcept : _slot(aOther._slot), _destroy(aOther._destroy)
    {
        aOther.Forget();
    }
    SlotOwner& operator=(SlotOwner&& aOther) noexcept
    {
        if (this != &aOther)
        {
            Reset();
            _slot = aOther._slot;
            _destroy = aOther._destroy;
            aOther.Forget();
        }
        return *this;
    }
    ~SlotOwner() { Reset(); }

    // Keeps aFunc in the slot's storage; the caller sets the slot's entry points.
    template <typename F> void Store(F&& aFunc)
    {
        using Fn = std::decay_t<F>;
        Reset();
        if constexpr (StoredInPlace<Fn, Room>)
            ::new (static_cast<void*>(_slot.storage)) Fn(std::forward<F>(aFunc));
        else
        {
            Fn* boxed = new Fn(std::forward<F>(aFunc));
            std::memcpy(_slot.storage, &boxed, sizeof boxed);
            _destroy = [](void* aStorage) { delete StoredCallable<Fn, Room>(aStorage); };
        }
    }
    [[nodiscard]] Slot& Get() { return _slot; }
    [[nodiscard]] const Slot& Get() const { return _slot; }

    // Hands the callable over: the caller keeps the slot and calls aDestroy (when set) on its storage.
    Slot Release(Destroy& aDestroy)
    {
        const Slot slot = _slot;
        aDestroy = _destroy;
        Forget();
        return slot;
    }
    void Reset()
    {
        if (_destroy) _destroy(_slot.storage);
        Forget();
    }

  private:
    void Forget()
    {
        _slot = Slot{};
        _destroy = nullptr;
    }
    Slot _slot;
    Destroy _destroy = nullptr;
};

template <std::size_t N, typename Signature> struct CallSlot;
template <std::size_t N, typename Signature> class Thunk;

// A callable's storage and entry point; trivially copyable.
template <std::size_t N, typename R, typename... Args> struct CallSlot<N, R(Args...)>
{
    using Call = R (*)(void*, Args...);
    Call call = nullptr;
    alignas(void*) unsigned char storage[N] = {};
};

// Owns a type-erased callable called through one function pointer.
template <std::size_t N, typename R, typename... Args> class Thunk<N, R(Args...)>
{
  public:
    // Adapter::Run(fn&, Args...) turns the packed floats into the callable's own types and back.
    template <typename Adapter, typename F> static Thunk Make(F&& aFunc)
    {
        using Fn = std::decay_t<F>;
        Thunk thunk;
        thunk._owner.Store(std::forward<F>(aFunc));
        thunk._owner.Get().call = [](void* aStorage, Args... aArgs) -> R
        { return Adapter::Run(*StoredCallable<Fn, N>(aStorage), aArgs...); };
        return thunk;
    }

    [[nodiscard]] explicit operator bool() const { return _owner.Get().call != nullptr; }
    R operator()(Args... aArgs)
    {
        auto& slot = _owner.Get();
        return slot.call(slot.storage, aArgs...);
    }

  private:
    SlotOwner<CallSlot<N, R(Args...)>> _owner;
};

// Getters are called once, when a tween starts (setters: TweenRecord.h).
using GetterThunk = Thunk<24, PackedValue()>;

template <typename T> struct GetterAdapter
{
    template <typename Fn> static PackedValue Run(Fn& aFn)
    {
        PackedValue packed;
        TweenValue<T>::Pack(static_cast<T>(aFn()), packed.lanes);
        return packed;
    }
};
} // namespace TweenDetail
} // namespace Anvil
