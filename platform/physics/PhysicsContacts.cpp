#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/PhysicsWorldImpl.h"

#include <btBulletDynamicsCommon.h>

#include <string>

namespace Anvil
{
namespace
{
// Which pairs the broadphase hands on to contact generation.
struct PairFilter final : btOverlapFilterCallback
{
    bool needBroadphaseCollision(btBroadphaseProxy* aP0, btBroadphaseProxy* aP1) const override
    {
        if (!(aP0->m_collisionFilterGroup & aP1->m_collisionFilterMask) ||
            !(aP1->m_collisionFilterGroup & aP0->m_collisionFilterMask))
            return false;
        const Record* r0 = RecordOf(static_cast<const btCollisionObject*>(aP0->m_clientObject));
        const Record* r1 = RecordOf(static_cast<const btCollisionObject*>(aP1->m_clientObject));
        if (!r0 || !r1 || r0->primitive == Primitive::None || r1->primitive == Primitive::None) return false;
        if (r0->simulated == BodyType::Static && r1->simulated == BodyType::Static) return false;
        if (r0->isTrigger || r1->isTrigger) return true;
        return r0->simulated == BodyType::Dynamic || r1->simulated == BodyType::Dynamic;
    }
};
} // namespace

std::unique_ptr<btOverlapFilterCallback> PhysicsDetail::MakePairFilter()
{
    return std::make_unique<PairFilter>();
}

void PhysicsWorld::Impl::CollectContacts()
{
    tracker.Begin();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const Record* r0 = RecordOf(m->getBody0());
        const Record* r1 = RecordOf(m->getBody1());
        // The points were found before the bodies moved in this step; measure solid ones where the bodies
        // are now. Trigger points are fresh every step and stay as found: a body moving by its velocity
        // drifts along the surface further than the refresh tolerates and would never enter a trigger.
        if (!r0->isTrigger && !r1->isTrigger)
            m->refreshContactPoints(m->getBody0()->getWorldTransform(), m->getBody1()->getWorldTransform());
        const int points = m->getNumContacts();
        if (points == 0) continue;
        ContactEvent e;
        e.a = r0->id;
        e.b = r1->id;
        e.isTrigger = r0->isTrigger || r1->isTrigger;
        bool touching = false;
        for (int p = 0; p < points; ++p)
        {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > ContactOffset) continue;
            touching = true;
            if (e.isTrigger) break;
            // Bullet's normal lies on body 1 and points towards body 0: from b towards a.
            const Vector3 n = ToGlm(pt.m_normalWorldOnB);
            if (e.contactCount < e.contacts.size())
            {
                ContactPoint& c = e.contacts[e.contactCount++];
                c.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                c.normal = n;
                c.separation = pt.getDistance();
            }
            e.impulse += n * pt.getAppliedImpulse();
        }
        if (!touching) continue;
        e.relativeVelocity = r1->stepVelocity - r0->stepVelocity;
        tracker.Report(e);
    }
    tracker.End();
}

void PhysicsWorld::SetLayerCollision(int aLayerA, int aLayerB, bool aCollide)
{
    Impl& s = *_impl;
    if (aLayerA < 0 || aLayerA >= PhysicsLayers::Count || aLayerB < 0 || aLayerB >= PhysicsLayers::Count)
    {
        Log::Warning("SetLayerCollision: layers " + std::to_string(aLayerA) + " and " +
                         std::to_string(aLayerB) + " must be within 0..31",
                     kContext);
        return;
    }
    if (GetLayerCollision(aLayerA, aLayerB) == aCollide) return;
    const auto set = [&](int aRow, int aBit)
    {
        if (aCollide)
            s.layerMasks[aRow] |= 1u << aBit;
        else
            s.layerMasks[aRow] &= ~(1u << aBit);
    };
    set(aLayerA, aLayerB);
    set(aLayerB, aLayerA);
    // Existing broadphase pairs were admitted under the old matrix.
    for (auto& r : s.records)
        if (r->alive && r->inWorld && (r->layer == aLayerA || r->layer == aLayerB)) s.Refresh(*r);
}

bool PhysicsWorld::GetLayerCollision(int aLayerA, int aLayerB) const
{
    if (aLayerA < 0 || aLayerA >= PhysicsLayers::Count || aLayerB < 0 || aLayerB >= PhysicsLayers::Count)
        return false;
    return (_impl->layerMasks[aLayerA] >> aLayerB) & 1u;
}

const std::vector<ContactEvent>& PhysicsWorld::Events() const
{
    return _impl->tracker.Events();
}

bool PhysicsWorld::IsTouching(ColliderId aA, ColliderId aB) const
{
    return _impl->tracker.IsTouching(aA, aB);
}

} // namespace Anvil
