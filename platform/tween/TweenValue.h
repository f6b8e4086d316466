#pragma once
// What a tween can animate, and how its getter and setter are stored.
//
// A value travels through the tween manager as up to four floats; TweenValue<T>
// packs and unpacks one type. Getters and setters are kept in a Thunk: a
// callable stored in place (or boxed once, at creation, when it is larger than
// the room or not trivially copyable) and called through one function pointer,
// so the per-frame update neither allocates nor goes through std::function.
// A setter capturing a single pointer stays in place.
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

template <std::size_t N, typename Signature> struct CallSlot;
template <std::size_t N, typename Signature> class Thunk;

// A callable's storage and entry point; trivially copyable. Whoever holds the
// matching Destroy (set only for boxed callables) owns what the storage points to.
template <std::size_t N, typename R, typename... Args> struct CallSlot<N, R(Args...)>
{
    using Call = R (*)(void*, Args...);
    Call call = nullptr;
    alignas(void*) unsigned char storage[N] = {};

    [[nodiscard]] explicit operator bool() const { return call != nullptr; }
    R operator()(Args... aArgs) { return call(storage, aArgs...); }
};

// Owns a type-erased callable: stored in place when it is small and trivially
// copyable, otherwise boxed once, here, with the storage keeping the pointer.
template <std::size_t N, typename R, typename... Args> class Thunk<N, R(Args...)>
{
  public:
    using Slot = CallSlot<N, R(Args...)>;

    Thunk() = default;
    Thunk(const Thunk&) = delete;
    Thunk& operator=(const Thunk&) = delete;
    Thunk(Thunk&& aOther) noexcept : _slot(aOther._slot), _destroy(aOther._destroy) { aOther.Forget(); }
    Thunk& operator=(Thunk&& aOther) noexcept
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
    ~Thunk() { Reset(); }

    // Adapter::Run(fn&, Args...) turns the packed floats into the callable's own types and back.
    template <typename Adapter, typename F> static Thunk Make(F&& aFunc)
    {
        using Fn = std::decay_t<F>;
        Thunk thunk;
        if constexpr (sizeof(Fn) <= N && alignof(Fn) <= alignof(void*) && std::is_trivially_copyable_v<Fn> &&
                      std::is_trivially_destructible_v<Fn>)
        {
            ::new (static_cast<void*>(thunk._slot.storage)) Fn(std::forward<F>(aFunc));
            thunk._slot.call = [](void* aStorage, Args... aArgs) -> R
            { return Adapter::Run(*std::launder(static_cast<Fn*>(aStorage)), aArgs...); };
        }
        else
        {
            Fn* boxed = new Fn(std::forward<F>(aFunc));
            std::memcpy(thunk._slot.storage, &boxed, sizeof boxed);
            thunk._slot.call = [](void* aStorage, Args... aArgs) -> R
            { return Adapter::Run(*Unbox<Fn>(aStorage), aArgs...); };
            thunk._destroy = [](void* aStorage) { delete Unbox<Fn>(aStorage); };
        }
        return thunk;
    }

    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(_slot); }
    R operator()(Args... aArgs) { return _slot(aArgs...); }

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
    static_assert(N >= sizeof(void*), "the storage must hold at least a pointer for boxed callables");
    template <typename Fn> static Fn* Unbox(void* aStorage)
    {
        Fn* boxed;
        std::memcpy(&boxed, aStorage, sizeof boxed);
        return boxed;
    }
    void Forget()
    {
        _slot.call = nullptr;
        _destroy = nullptr;
    }

    Slot _slot;
    Destroy _destroy = nullptr;
};

// Setters are called every frame and live in the tween's hot record: room for one pointer
// (a transform, a widget) keeps that record within a cache line. Getters are called once.
using SetterThunk = Thunk<sizeof(void*), void(PackedValue)>;
using GetterThunk = Thunk<24, PackedValue()>;
using SetterSlot = SetterThunk::Slot;

template <typename T> struct SetterAdapter
{
    template <typename Fn> static void Run(Fn& aFn, PackedValue aValue)
    {
        aFn(TweenValue<T>::Unpack(aValue.lanes));
    }
};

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
