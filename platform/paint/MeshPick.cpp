/*
 * Finds the nearest triangle a world-space ray meets and describes the hit for painting. PickMesh
 * takes the ray into the mesh's local space once, so the search needs no vertex transforms, and
 * tests each triangle with RayTriangle. Only the winner's corners are then mapped to world space,
 * for the normal and for UvGradient. The caller's MeshHit is written only when there is a hit.
 */
#include "platform/paint/MeshPick.h"

#include "platform/render/Mesh.h"

#include <glm/gtc/matrix_access.hpp>

#include <cmath>

namespace Anvil
{
namespace
{
// Möller-Trumbore; t along aDirection (not normalised: local space), u and v the weights of vertices 1 and 2.
bool RayTriangle(const Vector3& aOrigin, const Vector3& aDirection, const Vector3& aA, const Vector3& aB,
                 const Vector3& aC, float& aT, float& aU, float& aV)
{
    const Vector3 e1 = aB - aA, e2 = aC - aA;
    const Vector3 p = glm::cross(aDirection, e2);
    const float det = glm::dot(e1, p);
    // A determinant near zero means the ray runs parallel to the triangle or the triangle has no
    // area. Its sign is not looked at, which is what makes both sides count as hits.
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.f / det;
    const Vector3 s = aOrigin - aA;
    const float u = glm::dot(s, p) * inv;
    if (u < 0.f || u > 1.f) return false;
    const Vector3 q = glm::cross(s, e1);
    const float v = glm::dot(aDirection, q) * inv;
    if (v < 0.f || u + v > 1.f) return false;
    const float t = glm::dot(e2, q) * inv;
    if (!(t >= 0.f)) return false;
    aT = t, aU = u, aV = v;
    return true;
}

bool IsFinite(const Vector3& aV)
{
    return std::isfinite(aV.x) && std::isfinite(aV.y) && std::isfinite(aV.z);
}

Vector3 MapPoint(const Matrix4& aMatrix, const Vector3& aPoint)
{
    return Vector3(aMatrix * Vector4(aPoint, 1.f));
}

// The world-to-uv gradient of a triangle: the map that takes its edges to their uv edges and its normal to 0.
void UvGradient(const Vector3& aA, const Vector3& aB, const Vector3& aC, const Vector2& aUvA,
                const Vector2& aUvB, const Vector2& aUvC, MeshHit& aHit)
{
    aHit.dUdWorld = aHit.dVdWorld = Vector3(0.f);
    const Vector3 e1 = aB - aA, e2 = aC - aA, n = glm::cross(e1, e2);
    const Vector2 t1 = aUvB - aUvA, t2 = aUvC - aUvA;
    // The negated comparisons also turn away NaN. Returning here leaves both gradients at the zero
    // set above.
    if (!(glm::dot(n, n) > 1e-20f) || !(std::fabs(t1.x * t2.y - t1.y * t2.x) > 1e-14f)) return;
    const glm::mat3 inverse = glm::inverse(glm::mat3(e1, e2, n)); // rows: the dual basis
    const Vector3 r1 = glm::row(inverse, 0), r2 = glm::row(inverse, 1);
    // Row r1 gives 1 along e1 and 0 along e2 and the normal; r2 does the same for e2. If e1 is (2,
    // 0, 0), e2 is (0, 2, 0) and their uv edges are (0.5, 0) and (0, 0.5), dUdWorld is (0.25, 0,
    // 0): one world unit along x moves u by 0.25.
    aHit.dUdWorld = r1 * t1.x + r2 * t2.x;
    aHit.dVdWorld = r1 * t1.y + r2 * t2.y;
}
} // namespace

bool PickMesh(const Mesh& aMesh, const Matrix4& aLocalToWorld, const Ray& aRay, float aMaxDistance,
              MeshHit& aHit)
{
    const auto& tris = aMesh.GetTriangles();
    const auto& verts = aMesh.GetVertices();
    if (tris.size() < 3 || verts.empty()) return false;
    const Matrix4 toLocal = glm::inverse(aLocalToWorld);
    const Vector3 origin = MapPoint(toLocal, aRay.origin);
    const Vector3 direction = Vector3(toLocal * Vector4(aRay.direction, 0.f));
    // A matrix without an inverse, such as one with a zero scale, yields infinite or NaN values
    // and ends here as a miss. An infinite aMaxDistance is accepted.
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(aMaxDistance)) return false;

    // The ray's parameter is the same in both spaces (the direction went through the same affine map),
    // and the world direction has unit length, so it is the world distance.
    float bestT = aMaxDistance;
    int best = -1;
    float bestU = 0.f, bestV = 0.f;
    const std::size_t count = tris.size() / 3;
    for (std::size_t t = 0; t < count; ++t)
    {
        const std::uint32_t i0 = tris[t * 3], i1 = tris[t * 3 + 1], i2 = tris[t * 3 + 2];
        if (i0 >= verts.size() || i1 >= verts.size() || i2 >= verts.size()) continue;
        float d = 0.f, u = 0.f, v = 0.f;
        // bestT starts at the limit and shrinks with each hit, so one test covers both range and
        // nearness. A hit exactly at the limit counts, and of two at equal distance the later
        // triangle wins.
        if (RayTriangle(origin, direction, verts[i0], verts[i1], verts[i2], d, u, v) && d <= bestT)
        {
            bestT = d;
            best = static_cast<int>(t);
            bestU = u;
            bestV = v;
        }
    }
    if (best < 0) return false;
    const Vector3 world = aRay.origin + aRay.direction * bestT;

    const std::size_t base = static_cast<std::size_t>(best) * 3;
    const std::uint32_t i0 = tris[base], i1 = tris[base + 1], i2 = tris[base + 2];
    const auto& uvs = aMesh.GetUVs();
    aHit.triangle = best;
    aHit.barycentric = {1.f - bestU - bestV, bestU, bestV};
    aHit.point = world;
    const Vector3 a = MapPoint(aLocalToWorld, verts[i0]), b = MapPoint(aLocalToWorld, verts[i1]),
                  c = MapPoint(aLocalToWorld, verts[i2]);
    // Taking the cross product of world-space edges keeps the normal perpendicular to the face
    // even under uneven scaling. A triangle without area gets straight up instead of a division by
    // zero.
    const Vector3 n = glm::cross(b - a, c - a);
    aHit.normal = glm::length(n) > 0.f ? glm::normalize(n) : Vector3(0, 1, 0);
    aHit.distance = bestT;
    if (uvs.size() == verts.size())
    {
        aHit.uv = uvs[i0] * aHit.barycentric.x + uvs[i1] * aHit.barycentric.y + uvs[i2] * aHit.barycentric.z;
        UvGradient(a, b, c, uvs[i0], uvs[i1], uvs[i2], aHit);
    }
    else
    {
        aHit.uv = Vector2(0.f);
        aHit.dUdWorld = aHit.dVdWorld = Vector3(0.f);
    }
    return true;
}
} // namespace Anvil
