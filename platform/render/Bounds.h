#pragma once
// Axis-aligned box given by centre and half size, as meshes and renderers report it.
#include "platform/base/Math.h"

namespace Anvil
{
struct Bounds
{
    Vector3 center{0.f};
    Vector3 extents{0.f}; // half the size on each axis

    [[nodiscard]] Vector3 Min() const { return center - extents; }
    [[nodiscard]] Vector3 Max() const { return center + extents; }
    [[nodiscard]] Vector3 Size() const { return extents * 2.f; }
    static Bounds FromMinMax(const Vector3& aMin, const Vector3& aMax)
    {
        return {(aMin + aMax) * 0.5f, (aMax - aMin) * 0.5f};
    }
    void Encapsulate(const Vector3& aPoint)
    {
        *this = FromMinMax(glm::min(Min(), aPoint), glm::max(Max(), aPoint));
    }
    void Encapsulate(const Bounds& aOther)
    {
        *this = FromMinMax(glm::min(Min(), aOther.Min()), glm::max(Max(), aOther.Max()));
    }
    [[nodiscard]] bool Contains(const Vector3& aPoint) const
    {
        const Vector3 d = glm::abs(aPoint - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // The axis-aligned box around this box after aMatrix (an affine transform).
    [[nodiscard]] Bounds Transformed(const Matrix4& aMatrix) const
    {
        const Vector3 c = Vector3(aMatrix * Vector4(center, 1.f));
        const glm::mat3 m(aMatrix);
        const Vector3 e =
            glm::abs(m[0]) * extents.x + glm::abs(m[1]) * extents.y + glm::abs(m[2]) * extents.z;
        return {c, e};
    }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};
} // namespace Anvil
