/*
 * Solves for the first point where a ray enters a box, sphere or capsule and gives the outward
 * normal there. The tests keep no state and write their outputs only on a hit. Sphere and Capsule
 * reject an inside origin first, because the sphere solver they share expects to start outside;
 * Box notices it from a negative entry distance.
 */
#include "platform/physics/RayShapes.h"

#include <cmath>
#include <limits>

namespace Anvil::RayShapes
{
namespace
{
// Entry distance into a sphere at aCentre, for an origin outside it; negative when missed.
float SphereEntry(const Vector3& aOrigin, const Vector3& aDirection, const Vector3& aCentre, float aRadius)
{
    // With a unit direction the quadratic is t*t + 2*b*t + c = 0, and the smaller root is the
    // entry. Origin (-5, 0, 0), direction +X and radius 1 at the centre give b = -5, c = 24, h =
    // 1, so t = 4.
    const Vector3 oc = aOrigin - aCentre;
    const float b = glm::dot(oc, aDirection);
    const float c = glm::dot(oc, oc) - aRadius * aRadius;
    const float h = b * b - c;
    if (h < 0.f) return -1.f;
    return -b - std::sqrt(h);
}
} // namespace

bool Box(const Vector3& aOrigin, const Vector3& aDirection, const Vector3& aHalfExtents, float aMaxDistance,
         float& aDistance, Vector3& aNormal)
{
    // Each axis narrows the interval in which the ray is between that pair of faces; the last axis
    // to raise tNear owns the face that is hit. From (-5, 0, 0) along +X with half extents 1, X
    // gives 4 to 6, so the distance is 4 and the normal is -X.
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    for (int i = 0; i < 3; ++i)
    {
        const float o = aOrigin[i];
        const float d = aDirection[i];
        const float h = aHalfExtents[i];
        // A ray parallel to these faces never crosses them, and dividing could give NaN for an
        // origin lying on one.
        if (std::fabs(d) < 1e-12f)
        {
            if (o < -h || o > h) return false;
            continue;
        }
        float t1 = (-h - o) / d;
        float t2 = (h - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear)
        {
            tNear = t1;
            nearAxis = i;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    // Starting inside (or a degenerate box): no hit.
    if (nearAxis < 0 || tNear < 0.f || tNear > aMaxDistance) return false;
    aDistance = tNear;
    aNormal = Vector3(0, 0, 0);
    aNormal[nearAxis] = aDirection[nearAxis] > 0.f ? -1.f : 1.f;
    return true;
}

bool Sphere(const Vector3& aOrigin, const Vector3& aDirection, float aRadius, float aMaxDistance,
            float& aDistance, Vector3& aNormal)
{
    if (glm::dot(aOrigin, aOrigin) < aRadius * aRadius) return false;
    const float t = SphereEntry(aOrigin, aDirection, Vector3(0, 0, 0), aRadius);
    if (t < 0.f || t > aMaxDistance) return false;
    aDistance = t;
    aNormal = glm::normalize(aOrigin + aDirection * t);
    return true;
}

bool Capsule(const Vector3& aOrigin, const Vector3& aDirection, float aRadius, float aHalfSegment, int aAxis,
             float aMaxDistance, float& aDistance, Vector3& aNormal)
{
    Vector3 axis(0, 0, 0);
    axis[aAxis] = 1.f;
    const Vector3 pa = -axis * aHalfSegment;
    const Vector3 pb = axis * aHalfSegment;
    const float r2 = aRadius * aRadius;

    // Inside the capsule: no hit.
    const float along = std::clamp(aOrigin[aAxis], -aHalfSegment, aHalfSegment);
    // Vector from the nearest point of the axis segment; an origin exactly on the surface still
    // counts as outside.
    const Vector3 toAxis = aOrigin - axis * along;
    if (glm::dot(toAxis, toAxis) < r2) return false;

    // The capsule is the union of the side of a cylinder and two spheres; from
    // outside all of them, the first entry into the union is the nearest entry.
    float best = std::numeric_limits<float>::infinity();
    Vector3 normal(0, 0, 0);
    const float segment = 2.f * aHalfSegment;
    if (segment > 1e-7f)
    {
        // Side: the ray against the infinite cylinder, within the segment.
        const Vector3 oa = aOrigin - pa;
        const float bard = aDirection[aAxis];
        // Squared sine of the angle between ray and axis. Near zero the ray runs along the axis
        // and only the caps can be entered first.
        const float a = 1.f - bard * bard;
        if (a > 1e-9f)
        {
            const float baoa = oa[aAxis];
            const float rdoa = glm::dot(aDirection, oa);
            const float b = rdoa - baoa * bard;
            const float c = glm::dot(oa, oa) - baoa * baoa - r2;
            const float h = b * b - a * c;
            if (h >= 0.f)
            {
                const float t = (-b - std::sqrt(h)) / a;
                const float y = baoa + t * bard;
                // Outside the segment the infinite cylinder is not part of the capsule, so the
                // caps decide.
                if (t >= 0.f && y >= 0.f && y <= segment)
                {
                    best = t;
                    const Vector3 p = aOrigin + aDirection * t;
                    normal = p - (pa + axis * y);
                }
            }
        }
    }
    for (const Vector3& centre : {pa, pb})
    {
        const float t = SphereEntry(aOrigin, aDirection, centre, aRadius);
        if (t >= 0.f && t < best)
        {
            best = t;
            normal = aOrigin + aDirection * t - centre;
        }
    }
    if (!(best <= aMaxDistance)) return false;
    aDistance = best;
    aNormal = glm::normalize(normal);
    return true;
}
} // namespace Anvil::RayShapes
