/*
 * Puts scene-level ray casts, line casts and world settings on top of PhysicsSystem and the
 * PhysicsWorld it returns. A query first goes through BeforeQuery, then runs in the world, which
 * answers with collider ids, and ToSceneHit turns those into component pointers. The forms without
 * a RaycastHit call the full ones with a local they throw away. Settings pass straight through: no
 * state is kept here.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace Anvil
{
namespace
{
// False when the id leads to no collider component; aOut is then left as it was. The pointers
// written to aOut are borrowed and must not be used after the component is gone.
bool ToSceneHit(const PhysicsHit& aHit, RaycastHit& aOut)
{
    Collider* c = PhysicsSystem::FromId(aHit.collider);
    if (!c) return false;
    aOut.point = aHit.point;
    aOut.normal = aHit.normal;
    aOut.distance = aHit.distance;
    aOut.collider = c;
    aOut.rigidbody = c->GetAttachedRigidbody();
    aOut.transform = &c->GetTransform();
    return true;
}

void BeforeQuery()
{
    // With auto sync off, a transform moved by code since the last step or sync is still found at
    // its old place.
    if (PhysicsSystem::AutoSync()) PhysicsSystem::Sync();
}
} // namespace

bool Physics::Raycast(const Vector3& aOrigin, const Vector3& aDirection, RaycastHit& aHit, float aMaxDistance,
                      std::uint32_t aLayerMask, QueryTriggers aTriggers)
{
    BeforeQuery();
    PhysicsHit hit;
    // The order matters: hit holds a result only when the world reports one, so ToSceneHit runs
    // second. aHit is written only when the answer is true.
    return World().Raycast(aOrigin, aDirection, aMaxDistance, aLayerMask, hit, aTriggers) &&
           ToSceneHit(hit, aHit);
}

bool Physics::Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
                      std::uint32_t aLayerMask, QueryTriggers aTriggers)
{
    RaycastHit hit;
    return Raycast(aOrigin, aDirection, hit, aMaxDistance, aLayerMask, aTriggers);
}

bool Physics::Linecast(const Vector3& aFrom, const Vector3& aTo, RaycastHit& aHit, std::uint32_t aLayerMask,
                       QueryTriggers aTriggers)
{
    BeforeQuery();
    PhysicsHit hit;
    return World().Linecast(aFrom, aTo, aLayerMask, hit, aTriggers) && ToSceneHit(hit, aHit);
}

bool Physics::Linecast(const Vector3& aFrom, const Vector3& aTo, std::uint32_t aLayerMask,
                       QueryTriggers aTriggers)
{
    RaycastHit hit;
    return Linecast(aFrom, aTo, hit, aLayerMask, aTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& aOrigin, const Vector3& aDirection,
                                            float aMaxDistance, std::uint32_t aLayerMask,
                                            QueryTriggers aTriggers)
{
    BeforeQuery();
    std::vector<PhysicsHit> hits;
    World().RaycastAll(aOrigin, aDirection, aMaxDistance, aLayerMask, hits, aTriggers);
    std::vector<RaycastHit> out;
    out.reserve(hits.size());
    for (const PhysicsHit& h : hits)
    {
        RaycastHit r;
        // Hits without a collider component are dropped, so the result can be shorter than hits;
        // the order stays nearest first.
        if (ToSceneHit(h, r)) out.push_back(r);
    }
    return out;
}

Vector3 Physics::GetGravity()
{
    return World().GetGravity();
}
void Physics::SetGravity(const Vector3& aGravity)
{
    World().SetGravity(aGravity);
}

void Physics::IgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore)
{
    // The world stores which layers collide, the opposite of ignoring, so the flag is inverted
    // here and again when read back.
    World().SetLayerCollision(aLayerA, aLayerB, !aIgnore);
}

bool Physics::GetIgnoreLayerCollision(int aLayerA, int aLayerB)
{
    // A layer out of range gives true, since the world answers false for it.
    return !World().GetLayerCollision(aLayerA, aLayerB);
}

bool Physics::QueriesHitTriggers()
{
    return World().QueriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool aHit)
{
    World().SetQueriesHitTriggers(aHit);
}
bool Physics::AutoSyncTransforms()
{
    return PhysicsSystem::AutoSync();
}
void Physics::SetAutoSyncTransforms(bool aAuto)
{
    PhysicsSystem::SetAutoSync(aAuto);
}
void Physics::SyncTransforms()
{
    PhysicsSystem::Sync();
}

void Physics::Install()
{
    PhysicsSystem::EnsureInstalled();
}
void Physics::Simulate(float aStep)
{
    PhysicsSystem::Simulate(aStep);
}
void Physics::DispatchContacts()
{
    PhysicsSystem::Dispatch();
}

void Physics::Reset()
{
    PhysicsWorld& w = World();
    w.SetGravity({0, -9.81f, 0});
    // SetLayerCollision sets both directions, so b can start at a: for a = 2, the pairs with
    // layers 0 and 1 were done in earlier rounds.
    for (int a = 0; a < PhysicsLayers::Count; ++a)
        for (int b = a; b < PhysicsLayers::Count; ++b)
            w.SetLayerCollision(a, b, true);
    w.SetQueriesHitTriggers(true);
    PhysicsSystem::SetAutoSync(false);
}

PhysicsWorld& Physics::World()
{
    return PhysicsSystem::World();
}
} // namespace Anvil
