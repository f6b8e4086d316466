#pragma once
// MeshPick: where a ray meets a render mesh, with the triangle it meets and
// the texture coordinates there. The physics module answers "which collider"
// (its shapes may be boxes standing in for the mesh); this answers "which
// texel", against the very triangles that are drawn. Both sides of a
// triangle are hit (a closed mesh is always met on its outside first).
#include "platform/base/Math.h"
#include "platform/base/Ray.h"

#include <cstdint>

namespace Anvil
{
class Mesh;

struct MeshHit
{
    int triangle = -1;      // index of the triangle (its indices start at 3 x triangle)
    Vector3 barycentric{0}; // weights of the triangle's three vertices
    Vector2 uv{0};          // interpolated texture coordinates (0 when the mesh has none)
    Vector3 point{0};       // world space
    Vector3 normal{0};      // world space, unit, of the face
    float distance = 0.f;   // along the ray, in world units
    // How the texture coordinates change per world unit across the triangle's plane
    // (du and dv by world x, y, z); zero when the triangle's uv or area is degenerate.
    Vector3 dUdWorld{0}, dVdWorld{0};

    // The texture coordinates the triangle's plane gives a nearby world point.
    [[nodiscard]] Vector2 Predict(const Vector3& aWorld) const
    {
        const Vector3 d = aWorld - point;
        return uv + Vector2(glm::dot(dUdWorld, d), glm::dot(dVdWorld, d));
    }
};

// The nearest triangle of aMesh, placed by aLocalToWorld, along aRay within aMaxDistance.
[[nodiscard]] bool PickMesh(const Mesh& aMesh, const Matrix4& aLocalToWorld, const Ray& aRay,
                            float aMaxDistance, MeshHit& aHit);
} // namespace Anvil
