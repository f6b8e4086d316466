/*
 * Answers ray and line casts against the Bullet world, for the closest hit or for one hit per
 * collider. Cast checks the input, normalizes the direction, cuts the ray to the world's bounds
 * and starts Bullet's ray test with a RayQuery. Boxes, spheres and capsules are solved while
 * Bullet is still gathering candidates, other shapes by its narrow test, and both ways end in
 * Offer, which keeps the results. Hit points are worked out last, from origin, direction and
 * distance.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/RayShapes.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <limits>

namespace Anvil
{
namespace
{
// Used twice by ClipToWorld: to widen the world's bounds and to lengthen the clipped ray.
constexpr float kQueryClipPad = 0.01f;

// Closest hit or every hit along one ray. The broadphase offers candidates
// through needsCollision: primitives are tested exactly right there, the rest
// (meshes, hulls) go on to Bullet's narrow ray test and come back through
// addSingleResult.
struct RayQuery final : btCollisionWorld::RayResultCallback
{
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 0};
    float length = 0.f;
    std::uint32_t mask = 0;
    bool hitTriggers = true;
    // Null asks for the closest hit only; otherwise hits are gathered here and the best fields
    // stay unused. The caller owns the vector.
    std::vector<PhysicsHit>* all = nullptr;

    // Infinity lets the first hit in, whatever its distance.
    mutable float bestDistance = std::numeric_limits<float>::infinity();
    mutable const Record* best = nullptr;
    mutable Vector3 bestNormal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* aProxy) const override
    {
        // The group is the single layer bit set on insertion; the cast back to unsigned keeps
        // layer 31, the sign bit, usable.
        if (!(static_cast<std::uint32_t>(aProxy->m_collisionFilterGroup) & mask)) return false;
        const auto* object = static_cast<const btCollisionObject*>(aProxy->m_clientObject);
        const Record* r = RecordOf(object);
        if (r->isTrigger && !hitTriggers) return false;
        if (r->primitive == Primitive::Other) return true;
        if (r->primitive == Primitive::None) return false;

        const btTransform& t = object->getWorldTransform();
        const btMatrix3x3& basis = t.getBasis();
        // A vector times the basis applies the inverse rotation, which takes the ray into the
        // shape's own axes: for an unrotated box at (10, 0, 0), an origin of (4, 0, 0) becomes
        // (-6, 0, 0). Lengths do not change, so the distance found is valid in the world as well.
        const Vector3 localOrigin = ToGlm((ToBt(origin) - t.getOrigin()) * basis);
        const Vector3 localDirection = ToGlm(ToBt(direction) * basis);
        // When only the closest hit counts, a shape beyond the best one so far need not be solved;
        // when gathering all, each gets the full length.
        const float maxDistance = all ? length : std::min(length, bestDistance);
        float distance = 0.f;
        Vector3 normal{0, 0, 0};
        bool hit = false;
        switch (r->primitive)
        {
        case Primitive::Box:
            hit = RayShapes::Box(localOrigin, localDirection, r->halfExtents, maxDistance, distance, normal);
            break;
        case Primitive::Sphere:
            hit = RayShapes::Sphere(localOrigin, localDirection, r->radius, maxDistance, distance, normal);
            break;
        case Primitive::Capsule:
            hit = RayShapes::Capsule(localOrigin, localDirection, r->radius, r->halfSegment, r->axis,
                                     maxDistance, distance, normal);
            break;
        default:
            break;
        }
        // Bullet declares this method const, yet the hit has to be recorded here. The query object
        // itself is not const, so the cast is allowed. Returning false afterwards keeps Bullet
        // from testing the primitive a second time.
        if (hit) const_cast<RayQuery*>(this)->Offer(*r, distance, ToGlm(basis * ToBt(normal)));
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& aResult, bool aNormalInWorldSpace) override
    {
        const btCollisionObject* object = aResult.m_collisionObject;
        btVector3 n = aNormalInWorldSpace ? aResult.m_hitNormalLocal
                                          : object->getWorldTransform().getBasis() * aResult.m_hitNormalLocal;
        if (n.length2() > 0) n.normalize();
        // Bullet reports a fraction of the segment: 0.25 of a length of 40 is a distance of 10.
        Offer(*RecordOf(object), aResult.m_hitFraction * length, ToGlm(n));
        // Bullet takes the returned value as its new limit. When gathering all, the limit is
        // returned unchanged so that farther colliders are still reported.
        return all ? m_closestHitFraction : aResult.m_hitFraction;
    }

    void Offer(const Record& aRecord, float aDistance, const Vector3& aNormal)
    {
        if (all)
        {
            // A mesh can report several triangles for one ray. One entry per collider is kept,
            // holding the nearest distance and its normal.
            for (PhysicsHit& h : *all)
                if (h.collider == aRecord.id)
                {
                    if (aDistance < h.distance)
                    {
                        h.distance = aDistance;
                        h.normal = aNormal;
                    }
                    return;
                }
            PhysicsHit h;
            h.collider = aRecord.id;
            h.distance = aDistance;
            h.normal = aNormal;
            all->push_back(h);
            m_collisionObject = aRecord.body.get();
            return;
        }
        // On equal distances the first one offered stays.
        if (aDistance >= bestDistance) return;
        bestDistance = aDistance;
        best = &aRecord;
        bestNormal = aNormal;
        m_collisionObject = aRecord.body.get();
        // Lowers Bullet's limit, so mesh and hull hits farther away are dropped: distance 10 on a
        // length of 40 sets 0.25.
        m_closestHitFraction = length > 0 ? std::min(1.f, aDistance / length) : 0.f;
    }
};

// Distance along the ray to where it leaves the bounds of everything in the world; negative when it
// misses them.
float ClipToWorld(const PhysicsWorld::Impl& aWorld, const Vector3& aOrigin, const Vector3& aDirection,
                  float aMaxDistance)
{
    btVector3 lo, hi;
    aWorld.broadphase->getBroadphaseAabb(lo, hi);
    // tMin and tMax bound the part of the ray inside the box and shrink axis by axis. From x = 0
    // along +x with bounds ending at 50, the padded exit is 50.01 and the result 50.02; with a
    // maximum distance of 20 the result is 20.
    float tMin = 0.f, tMax = aMaxDistance;
    lo -= btVector3(kQueryClipPad, kQueryClipPad, kQueryClipPad);
    hi += btVector3(kQueryClipPad, kQueryClipPad, kQueryClipPad);
    for (int i = 0; i < 3; ++i)
    {
        const float o = aOrigin[i], d = aDirection[i];
        // A ray parallel to this pair of planes never crosses them, and dividing by d would blow
        // up. It is either between them all the way or misses the box.
        if (std::fabs(d) < 1e-12f)
        {
            if (o < lo[i] || o > hi[i]) return -1.f;
            continue;
        }
        float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
        // A ray in the negative direction meets the upper plane first.
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return -1.f;
    }
    // Bullet's triangle test misses a face lying exactly at the end of the segment.
    return std::min(aMaxDistance, tMax + kQueryClipPad);
}

// Fills aQuery and runs it; false when the ray cannot hit anything.
bool Cast(const PhysicsWorld::Impl& aWorld, RayQuery& aQuery, const Vector3& aOrigin,
          const Vector3& aDirection, float aMaxDistance, std::uint32_t aMask, bool aHitTriggers)
{
    // An infinite maximum distance is allowed, because clipping turns it into a finite segment;
    // NaN must be named, since it would slip past the comparison.
    if (!Finite(aOrigin) || !Finite(aDirection) || std::isnan(aMaxDistance) || aMaxDistance <= 0.f)
        return false;
    const float len = glm::length(aDirection);
    // Rejects a zero direction, and one so large that its length overflows.
    if (!(len > 1e-12f) || !std::isfinite(len)) return false;
    const Vector3 dir = aDirection / len;
    const float segment = ClipToWorld(aWorld, aOrigin, dir, aMaxDistance);
    if (!(segment > 0.f)) return false;
    aQuery.origin = aOrigin;
    aQuery.direction = dir;
    aQuery.length = segment;
    aQuery.mask = aMask;
    aQuery.hitTriggers = aHitTriggers;
    // Back faces are skipped, so a mesh is hit only from its front side.
    aQuery.m_flags =
        btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    aWorld.world->rayTest(ToBt(aOrigin), ToBt(aOrigin + dir * segment), aQuery);
    return true;
}
} // namespace

bool PhysicsWorld::Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
                           std::uint32_t aLayerMask, PhysicsHit& aHit, QueryTriggers aTriggers) const
{
    RayQuery q;
    const bool hitTriggers =
        aTriggers == QueryTriggers::UseGlobal ? _queriesHitTriggers : aTriggers == QueryTriggers::Collide;
    // A true result from Cast means only that the ray was run; best tells whether it met
    // something.
    if (!Cast(*_impl, q, aOrigin, aDirection, aMaxDistance, aLayerMask, hitTriggers) || !q.best) return false;
    aHit.collider = q.best->id;
    aHit.distance = q.bestDistance;
    aHit.point = q.origin + q.direction * q.bestDistance;
    aHit.normal = q.bestNormal;
    return true;
}

bool PhysicsWorld::Linecast(const Vector3& aFrom, const Vector3& aTo, std::uint32_t aLayerMask,
                            PhysicsHit& aHit, QueryTriggers aTriggers) const
{
    const Vector3 d = aTo - aFrom;
    // When both points are the same the length is 0, which Cast refuses, so the answer is false.
    // Distances count from aFrom.
    return Raycast(aFrom, d, glm::length(d), aLayerMask, aHit, aTriggers);
}

std::size_t PhysicsWorld::RaycastAll(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
                                     std::uint32_t aLayerMask, std::vector<PhysicsHit>& aHits,
                                     QueryTriggers aTriggers) const
{
    // Cleared first, so a refused ray leaves an empty list and not old hits.
    aHits.clear();
    RayQuery q;
    q.all = &aHits;
    const bool hitTriggers =
        aTriggers == QueryTriggers::UseGlobal ? _queriesHitTriggers : aTriggers == QueryTriggers::Collide;
    if (!Cast(*_impl, q, aOrigin, aDirection, aMaxDistance, aLayerMask, hitTriggers)) return 0;
    std::sort(aHits.begin(), aHits.end(),
              [](const PhysicsHit& aA, const PhysicsHit& aB) {
                  // The slot breaks ties, so colliders at equal distance come in a fixed order and
                  // not in the one the broadphase found them in.
                  return aA.distance < aB.distance ||
                         (aA.distance == aB.distance && aA.collider.slot < aB.collider.slot);
              });
    // Filled in only now, because Offer may still have lowered a distance while the ray ran.
    for (PhysicsHit& h : aHits)
        h.point = q.origin + q.direction * h.distance;
    return aHits.size();
}

} // namespace Anvil
