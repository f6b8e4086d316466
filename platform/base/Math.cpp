/*
 * Converts rotations to Euler degrees, builds them from a viewing direction and measures the angle
 * between two of them. The functions share no state.
 */
#include "platform/base/Math.h"

namespace Anvil::Math
{
namespace
{
float Wrap360(float aDegrees)
{
    float d = std::fmod(aDegrees, 360.f);
    if (d < 0) d += 360.f;
    // A tiny negative angle such as -0.00001 would otherwise read as almost 360 instead of 0.
    if (d >= 360.f - 1e-4f) d = 0.f;
    return d;
}
} // namespace

Vector3 ToEuler(const Quaternion& aRotation)
{
    // Inverse of q = qy * qx * qz (YXZ order).
    const Quaternion q = glm::normalize(aRotation);
    const Matrix4 m = glm::mat4_cast(q);
    // m[col][row]
    const float m12 = m[2][1]; // row 1, col 2
    float x, y, z;
    const float sx = std::clamp(-m12, -1.f, 1.f);
    x = std::asin(sx);
    // Close to 90 degrees of pitch, y and z turn about the same axis, so z is set to 0 and y
    // carries the whole turn.
    if (std::fabs(sx) < 0.9999f)
    {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    else
    {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& aForward, const Vector3& aUp)
{
    if (glm::length(aForward) < Epsilon) return Identity();
    const Vector3 f = glm::normalize(aForward);
    Vector3 r = glm::cross(aUp, f);
    // An up vector parallel to the forward one gives no sideways direction, so the x axis replaces
    // it.
    if (glm::length(r) < Epsilon) r = glm::cross(Vector3(1, 0, 0), f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& aA, const Quaternion& aB)
{
    // q and -q are the same rotation, hence the absolute value; the cap keeps acos in its domain
    // after rounding.
    const float d = std::min(std::fabs(glm::dot(glm::normalize(aA), glm::normalize(aB))), 1.f);
    return 2.f * std::acos(d) * Rad2Deg;
}
} // namespace Anvil::Math
