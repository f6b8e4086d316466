/*
 * Builds the view and projection matrices, then uses such a pair to carry points between world
 * space and the viewport. The conversions only hold for matrices made the way View() makes them,
 * because both directions rely on its mirrored Z: depth is read as minus eye z and written back
 * the same way.
 */
#include "platform/render/CameraMath.h"

namespace Anvil::CameraMath
{
Matrix4 View(const Vector3& aPosition, const Quaternion& aRotation)
{
    const Matrix4 world = glm::translate(Matrix4(1.f), aPosition) * glm::mat4_cast(aRotation);
    // The inverse brings a world point into the camera's local space, where the front is +Z; the
    // mirror must come after it, so it stands on the left. For an unrotated camera at the origin,
    // (0, 0, 5) becomes eye (0, 0, -5).
    return glm::scale(Matrix4(1.f), Vector3(1.f, 1.f, -1.f)) * glm::inverse(world);
}

Matrix4 Perspective(float aFovDegrees, float aAspect, float aNear, float aFar)
{
    // The limits here and below keep the matrix finite: a zero angle, zero aspect, zero near plane
    // or equal planes would divide by zero.
    const float fov = std::clamp(aFovDegrees, 0.01f, 179.f) * Math::Deg2Rad;
    const float nearPlane = std::max(aNear, 1e-4f);
    const float farPlane = std::max(aFar, nearPlane + 1e-3f);
    return glm::perspective(fov, std::max(aAspect, 1e-4f), nearPlane, farPlane);
}

Matrix4 Orthographic(float aSize, float aAspect, float aNear, float aFar)
{
    const float h = std::max(aSize, 1e-4f), w = h * std::max(aAspect, 1e-4f);
    // Only the far plane is held beyond the near one, as an orthographic near plane may be zero or
    // negative. Size 5 at aspect 2 spans -10..10 across.
    return glm::ortho(-w, w, -h, h, aNear, std::max(aFar, aNear + 1e-3f));
}

Vector3 WorldToViewport(const Matrix4& aView, const Matrix4& aProjection, const Vector3& aWorld)
{
    const Vector4 eye = aView * Vector4(aWorld, 1.f);
    const Vector4 clip = aProjection * eye;
    // Behind a perspective camera w is negative; the division still gives the
    // mirrored point, as callers of the usual engines expect.
    const float w = std::fabs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

Vector3 ViewportToWorld(const Matrix4& aView, const Matrix4& aProjection, const Vector3& aViewport)
{
    // The eye-space line through the viewport point, then the point at the asked depth.
    const Matrix4 inverseProjection = glm::inverse(aProjection);
    const Vector2 ndc(aViewport.x * 2.f - 1.f, aViewport.y * 2.f - 1.f);
    Vector4 a = inverseProjection * Vector4(ndc, -1.f, 1.f);
    Vector4 b = inverseProjection * Vector4(ndc, 1.f, 1.f);
    const Vector3 nearPoint = Vector3(a) / a.w, farPoint = Vector3(b) / b.w;
    const float dz = farPoint.z - nearPoint.z;
    // With planes at eye z -1 and -101, a depth of 51 gives (-51 + 1) / -100 = 0.5. It is not
    // clamped, so depths outside the planes extrapolate along the line.
    const float t = std::fabs(dz) > 1e-8f ? (-aViewport.z - nearPoint.z) / dz : 0.f;
    const Vector3 eye = nearPoint + (farPoint - nearPoint) * t;
    return Vector3(glm::inverse(aView) * Vector4(eye, 1.f));
}

Ray ViewportPointToRay(const Matrix4& aView, const Matrix4& aProjection, const Vector2& aViewport)
{
    const Matrix4 inverseViewProjection = glm::inverse(aProjection * aView);
    const Vector2 ndc(aViewport.x * 2.f - 1.f, aViewport.y * 2.f - 1.f);
    const Vector4 a = inverseViewProjection * Vector4(ndc, -1.f, 1.f);
    const Vector4 b = inverseViewProjection * Vector4(ndc, 1.f, 1.f);
    const Vector3 nearPoint = Vector3(a) / a.w;
    // Taking the direction from two unprojected points serves both projections; orthographic rays
    // do not meet at the camera position.
    return Ray(nearPoint, Vector3(b) / b.w - nearPoint);
}
} // namespace Anvil::CameraMath
