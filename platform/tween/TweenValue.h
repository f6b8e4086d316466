#pragma once
// What a tween can animate, and how its getter and setter are stored.
//
// A value travels through the tween manager as up to four floats; TweenValue<T>
// packs and unpacks one type. Getters and setters are kept in a Thunk: a
// callable stored in place (or boxed once, at creation, when it is large or
// not trivially copyable) and called through one function pointer, so the
// per-frame update neither allocates nor goes through std::function.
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

template <typename T>
struct TweenValue;

template <>
struct TweenValue<float>
{
    static constexpr TweenValueKind Kind = TweenValueKind::Float;
    static void Pack(float aValue, float* aOut) { aOut[0] = aValue; }
    static float Unpack(const float* aIn) { return aIn[0]; }
};
template <>
struct TweenValue<Vector2>
{
    static constexpr TweenValueKind Kind = TweenValueKind::Vector2;
    static void Pack(const Vector2& aValue, float* aOut)
    {
        aOut[0] = aValue.x;
        aOut[1] = aValue.y;
    }
    static Vector2 Unpack(const float* aIn) { return {aIn[0], aIn[1]}; }
};
template <>
struct TweenValue<Vector3>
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
template <>
struct TweenValue<Vector4>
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
template <>
struct TweenValue<Color>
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
template <>
struct TweenValue<Quaternion>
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
concept Tweenable = requires { TweenValue<T>::Kind; };

namespace TweenDetail
{
// A type-erased callable taking the packed floats (a setter reads them, a getter fills them).
class Thunk
{
public:
    static constexpr std::size_t InlineSize = 24;

    Thunk() = default;
    Thunk(const Thunk&) = delete;
    Thunk& operator=(const Thunk&) = delete;
    Thunk(Thunk&& aOther) noexcept { Steal(aOther); }
    Thunk& operator=(Thunk&& aOther) noexcept
    {
        if (this != &aOther)
        {
            Reset();
            Steal(aOther);
        }
        return *this;
    }
    ~Thunk() { Reset(); }

    // Adapter::Run(fn&, float*) turns the packed floats into the callable's own types.
    template <typename Adapter, typename F>
    static Thunk Make(F&& aFunc)
    {
        using Fn = std::decay_t<F>;
        Thunk thunk;
        if constexpr (sizeof(Fn) <= InlineSize && alignof(Fn) <= alignof(void*) &&
                      std::is_trivially_copyable_v<Fn> && std::is_trivially_destructible_v<Fn>)
        {
            ::new (static_cast<void*>(thunk._storage)) Fn(std::forward<F>(aFunc));
            thunk._call = [](void* aStorage, float* aValues) {
                Adapter::Run(*std::launder(static_cast<Fn*>(aStorage)), aValues);
            };
        }
        else
        {
            Fn* boxed = new Fn(std::forward<F>(aFunc));
            std::memcpy(thunk._storage, &boxed, sizeof boxed);
            thunk._call = [](void* aStorage, float* aValues) { Adapter::Run(*Unbox<Fn>(aStorage), aValues); };
            thunk._destroy = [](void* aStorage) { delete Unbox<Fn>(aStorage); };
        }
        return thunk;
    }

    [[nodiscard]] explicit operator bool() const { return _call != nullptr; }
    void operator()(float* aValues) { _call(_storage, aValues); }

    void Reset()
    {
        if (_destroy) _destroy(_storage);
        _call = nullptr;
        _destroy = nullptr;
    }

private:
    using Call = void (*)(void*, float*);
    using Destroy = void (*)(void*);

    template <typename Fn>
    static Fn* Unbox(void* aStorage)
    {
        Fn* boxed;
        std::memcpy(&boxed, aStorage, sizeof boxed);
        return boxed;
    }
    // The storage holds a trivially copyable callable or a pointer, so moving is a copy.
    void Steal(Thunk& aOther)
    {
        std::memcpy(_storage, aOther._storage, InlineSize);
        _call = aOther._call;
        _destroy = aOther._destroy;
        aOther._call = nullptr;
        aOther._destroy = nullptr;
    }

    alignas(void*) unsigned char _storage[InlineSize];
    Call _call = nullptr;
    Destroy _destroy = nullptr;
};

template <typename T>
struct SetterAdapter
{
    template <typename Fn>
    static void Run(Fn& aFn, float* aValues)
    {
        aFn(TweenValue<T>::Unpack(aValues));
    }
};

template <typename T>
struct GetterAdapter
{
    template <typename Fn>
    static void Run(Fn& aFn, float* aValues)
    {
        TweenValue<T>::Pack(static_cast<T>(aFn()), aValues);
    }
};
} // namespace TweenDetail
} // namespace Anvil
