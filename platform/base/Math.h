#pragma once
// Math types of the engine layer, on GLM.
//
// Vector2/3/4 and Quaternion are GLM's own types so that GLM's functions apply
// to them directly; Color and Rect are small records of ours. Angles in the
// public API are degrees (the game's designers think in degrees); GLM works in
// radians, so the helpers below convert at the boundary.
// World space is right-handed with +Y up; screen space has its origin at the
// bottom left, in pixels.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Anvil
{
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color
{
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float aR, float aG, float aB, float aA = 1.f) : r(aR), g(aG), b(aB), a(aA) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

    Vector4 ToVector() const { return {r, g, b, a}; }
    static Color Lerp(const Color& aA, const Color& aB, float aT)
    {
        aT = std::clamp(aT, 0.f, 1.f);
        return {aA.r + (aB.r - aA.r) * aT, aA.g + (aB.g - aA.g) * aT, aA.b + (aB.b - aA.b) * aT,
                aA.a + (aB.a - aA.a) * aT};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

struct Rect
{
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 aPoint) const
    {
        return aPoint.x >= x && aPoint.x <= x + width && aPoint.y >= y && aPoint.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

namespace Math
{
inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;
inline constexpr float Epsilon = 1e-6f;

inline float Clamp01(float aValue)
{
    return std::clamp(aValue, 0.f, 1.f);
}
inline float Lerp(float aA, float aB, float aT)
{
    return aA + (aB - aA) * Clamp01(aT);
}
inline float LerpUnclamped(float aA, float aB, float aT)
{
    return aA + (aB - aA) * aT;
}
inline float InverseLerp(float aA, float aB, float aValue)
{
    return aA == aB ? 0.f : Clamp01((aValue - aA) / (aB - aA));
}
inline bool Approximately(float aA, float aB)
{
    return std::fabs(aA - aB) <= std::max(1e-6f * std::max(std::fabs(aA), std::fabs(aB)), 1e-6f);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float aCurrent, float aTarget)
{
    float d = std::fmod(aTarget - aCurrent, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}
inline float Repeat(float aT, float aLength)
{
    return std::clamp(aT - std::floor(aT / aLength) * aLength, 0.f, aLength);
}
// Runs from 0 up to aLength and back down to 0 as aT grows (period 2 x aLength).
inline float PingPong(float aT, float aLength)
{
    return aLength - std::fabs(Repeat(aT, aLength * 2.f) - aLength);
}

// Rotation from Euler angles in degrees, applied Z, then X, then Y (the usual
// game-engine convention: roll, pitch, yaw).
inline Quaternion Euler(const Vector3& aDegrees)
{
    const Vector3 r = aDegrees * Deg2Rad;
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}
inline Quaternion Euler(float aX, float aY, float aZ)
{
    return Euler(Vector3(aX, aY, aZ));
}
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of Euler().
Vector3 ToEuler(const Quaternion& aRotation);
inline Quaternion AngleAxis(float aDegrees, const Vector3& aAxis)
{
    return glm::angleAxis(aDegrees * Deg2Rad, glm::normalize(aAxis));
}
inline Quaternion Identity()
{
    return Quaternion(1, 0, 0, 0);
}
// Rotation looking along aForward (+Z forward) with aUp as up.
Quaternion LookRotation(const Vector3& aForward, const Vector3& aUp = Vector3(0, 1, 0));
float Angle(const Quaternion& aA, const Quaternion& aB);
inline float Distance(const Vector3& aA, const Vector3& aB)
{
    return glm::length(aA - aB);
}
inline Vector3 MoveTowards(const Vector3& aCurrent, const Vector3& aTarget, float aMaxDelta)
{
    const Vector3 d = aTarget - aCurrent;
    const float len = glm::length(d);
    if (len <= aMaxDelta || len < Epsilon) return aTarget;
    return aCurrent + d / len * aMaxDelta;
}
} // namespace Math
} // namespace Anvil
