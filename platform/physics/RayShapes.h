#pragma once
// Exact ray tests against the primitive shapes, in the shape's own frame
// (centred at the origin, capsule along one axis). The physics world runs
// them for the candidates its broadphase finds: they are faster than a
// general convex cast and exact to float precision.
// A ray that starts inside a shape does not hit it. aDirection is unit length.
#include "platform/base/Math.h"

namespace Anvil::RayShapes
{
// On a hit within [0, aMaxDistance]: aDistance and the outward unit normal.
bool Box(const Vector3& aOrigin, const Vector3& aDirection, const Vector3& aHalfExtents, float aMaxDistance,
         float& aDistance, Vector3& aNormal);
bool Sphere(const Vector3& aOrigin, const Vector3& aDirection, float aRadius, float aMaxDistance,
            float& aDistance, Vector3& aNormal);
// aHalfSegment: half the length of the axis between the two cap centres; aAxis 0 X, 1 Y, 2 Z.
bool Capsule(const Vector3& aOrigin, const Vector3& aDirection, float aRadius, float aHalfSegment, int aAxis,
             float aMaxDistance, float& aDistance, Vector3& aNormal);
} // namespace Anvil::RayShapes
