#pragma once
// The matrices and point conversions every camera uses, without a scene.
//
// A camera looks along its local +Z with +Y up, and its local +X is the
// right of the picture. GL's eye space looks along -Z, so View() mirrors Z;
// that mirror reverses the winding seen on screen, which the backends allow
// for when they cull back faces.
// Viewport points: x and y in [0, 1] across the camera's viewport, origin
// bottom-left; z is the distance in front of the camera along its forward axis.
#include "platform/base/Math.h"
#include "platform/base/Ray.h"

namespace Anvil::CameraMath
{
Matrix4 View(const Vector3& aPosition, const Quaternion& aRotation);
// aFovDegrees is the vertical field of view.
Matrix4 Perspective(float aFovDegrees, float aAspect, float aNear, float aFar);
// aSize is half the visible height.
Matrix4 Orthographic(float aSize, float aAspect, float aNear, float aFar);

Vector3 WorldToViewport(const Matrix4& aView, const Matrix4& aProjection, const Vector3& aWorld);
Vector3 ViewportToWorld(const Matrix4& aView, const Matrix4& aProjection, const Vector3& aViewport);
// From the viewport point (x, y) at the near plane, away from the camera.
Ray ViewportPointToRay(const Matrix4& aView, const Matrix4& aProjection, const Vector2& aViewport);
} // namespace Anvil::CameraMath
