/*
 * Runs a Bullet dynamics world behind handles made of a slot and a generation. Create fills a
 * Record, builds its shape and body and inserts it if enabled; Destroy empties the record and
 * hands the slot back for reuse. The setters and getters look records up through Find, so a stale
 * handle brings a warning and a neutral result. Step damps and clamps velocities, lets Bullet
 * simulate, then gathers contacts.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/PhysicsWorldImpl.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <string>

namespace Anvil
{
// Bullet stores the dispatcher, broadphase, solver and configuration as raw pointers, so they must
// be built before the world and outlive it.
PhysicsWorld::Impl::Impl()
    : config(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(config.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      config.get())),
      filter(PhysicsDetail::MakePairFilter())
{
    layerMasks.fill(PhysicsLayers::All);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Static objects sleep and keep their bounds; Teleport refreshes them.
    world->setForceUpdateAllAabbs(false);
}

// Bodies leave the world while both still exist; Bullet's world destructor walks its object list
// and would otherwise read freed bodies.
PhysicsWorld::Impl::~Impl()
{
    for (auto& r : records)
        if (r && r->inWorld) world->removeRigidBody(r->body.get());
}

Record* PhysicsWorld::Impl::Find(ColliderId aId, const char* aWhat) const
{
    if (aId.slot < records.size())
    {
        // If {3, 1} is destroyed and slot 3 reused as {3, 2}, the old handle fails the id
        // comparison. A default handle fails too, because Create never issues generation 0.
        Record* r = records[aId.slot].get();
        if (r->alive && r->id == aId) return r;
    }
    Log::Warning(std::string(aWhat) + ": unknown or destroyed " + Describe(aId), kContext);
    return nullptr;
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>())
{
    _impl->world->setGravity(ToBt(_gravity));
}

PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::Create(const ColliderDesc& aDesc)
{
    Impl& s = *_impl;
    std::uint32_t slot;
    if (!s.freeSlots.empty())
    {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    }
    else
    {
        slot = static_cast<std::uint32_t>(s.records.size());
        s.records.push_back(std::make_unique<Record>());
    }
    Record& r = *s.records[slot];
    // Taken before the reset below wipes it; the counter skips 0 on wrap-around because 0 means no
    // handle.
    const std::uint32_t generation = r.id.generation + 1;
    r = Record{};
    r.id = {slot, generation == 0 ? 1u : generation};
    r.alive = true;
    r.shapeDesc = aDesc.shape;
    r.type = aDesc.type;
    r.isTrigger = aDesc.isTrigger;
    r.enabled = aDesc.enabled;
    r.layer = aDesc.layer;
    if (r.layer < 0 || r.layer >= PhysicsLayers::Count)
    {
        Log::Warning(Describe(r) + ": layer " + std::to_string(r.layer) + " is outside 0..31; using 0",
                     kContext);
        r.layer = 0;
    }
    r.mass = aDesc.mass;
    // Written as a negation so that NaN, which fails the > test, is caught too.
    if (!(r.mass > 0.f) || !std::isfinite(r.mass))
    {
        Log::Warning(Describe(r) + ": mass must be positive; using 1", kContext);
        r.mass = 1.f;
    }
    r.useGravity = aDesc.useGravity;
    r.drag = std::isfinite(aDesc.drag) ? std::max(0.f, aDesc.drag) : 0.f;
    r.angularDrag = std::isfinite(aDesc.angularDrag) ? std::max(0.f, aDesc.angularDrag) : 0.f;
    r.maxAngularVelocity =
        std::isfinite(aDesc.maxAngularVelocity) ? std::max(0.f, aDesc.maxAngularVelocity) : 7.f;
    r.userData = aDesc.userData;
    r.name = aDesc.name;
    s.BuildShape(r);

    // Zero mass makes Bullet start with a static body. The shape must exist by now, since the body
    // keeps the pointer.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, r.shape.get());
    info.m_friction = 0.6f;
    info.m_restitution = 0.f;
    r.body = std::make_unique<btRigidBody>(info);
    // Records sit behind unique_ptr, so this address stays good when the vector grows.
    r.body->setUserPointer(&r);
    Vector3 position = aDesc.position;
    Quaternion rotation = aDesc.rotation;
    if (!Finite(position) || !Finite(rotation) || glm::length(rotation) < 1e-6f)
    {
        Log::Warning(Describe(r) + ": non-finite pose; placed at the origin", kContext);
        position = Vector3(0, 0, 0);
        rotation = Math::Identity();
    }
    s.ApplyType(r);
    s.Place(r, s.BodyTransform(r, position, rotation), true);
    if (r.enabled) s.Insert(r);
    ++_count;
    return r.id;
}

void PhysicsWorld::Destroy(ColliderId aId, std::vector<ContactEvent>* aExits)
{
    Impl& s = *_impl;
    Record* r = s.Find(aId, "Destroy");
    if (!r) return;
    // Comes before the handle dies, so that open pairs can be reported through aExits;
    // PhysicsSystem::RemoveCollider turns them into pending exits.
    s.tracker.Forget(aId, aExits);
    s.Extract(*r);
    r->alive = false;
    // The body goes before its shape, and the shape before the mesh data it reads. The record and
    // its id stay, so the next Create in this slot can count the generation on.
    r->body.reset();
    r->shape.reset();
    r->meshArray.reset();
    r->mesh.reset();
    r->shapeDesc = ShapeDesc{};
    r->userData = nullptr;
    s.freeSlots.push_back(aId.slot);
    --_count;
}

bool PhysicsWorld::IsValid(ColliderId aId) const
{
    return aId.slot < _impl->records.size() && _impl->records[aId.slot]->alive &&
           _impl->records[aId.slot]->id == aId;
}

void PhysicsWorld::SetEnabled(ColliderId aId, bool aEnabled, std::vector<ContactEvent>* aExits)
{
    Impl& s = *_impl;
    Record* r = s.Find(aId, "SetEnabled");
    if (!r || r->enabled == aEnabled) return;
    r->enabled = aEnabled;
    if (aEnabled)
        s.Insert(*r);
    else
    {
        s.tracker.Forget(aId, aExits);
        s.Extract(*r);
    }
}

bool PhysicsWorld::IsEnabled(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "IsEnabled");
    return r && r->enabled;
}

void PhysicsWorld::SetTrigger(ColliderId aId, bool aTrigger)
{
    Record* r = _impl->Find(aId, "SetTrigger");
    if (!r || r->isTrigger == aTrigger) return;
    r->isTrigger = aTrigger;
    _impl->Refresh(*r);
}

bool PhysicsWorld::IsTrigger(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "IsTrigger");
    return r && r->isTrigger;
}

void PhysicsWorld::SetLayer(ColliderId aId, int aLayer)
{
    Record* r = _impl->Find(aId, "SetLayer");
    if (!r) return;
    // Unlike Create, which falls back to layer 0, a bad layer here leaves the current one in
    // place.
    if (aLayer < 0 || aLayer >= PhysicsLayers::Count)
    {
        Log::Warning(Describe(*r) + ": layer " + std::to_string(aLayer) + " is outside 0..31; ignored",
                     kContext);
        return;
    }
    if (r->layer == aLayer) return;
    r->layer = aLayer;
    _impl->Refresh(*r);
}

int PhysicsWorld::GetLayer(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetLayer");
    return r ? r->layer : 0;
}

void PhysicsWorld::SetUserData(ColliderId aId, void* aData)
{
    if (Record* r = _impl->Find(aId, "SetUserData")) r->userData = aData;
}

void* PhysicsWorld::GetUserData(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetUserData");
    return r ? r->userData : nullptr;
}

void PhysicsWorld::SetGravity(const Vector3& aGravity)
{
    if (!Finite(aGravity))
    {
        Log::Warning("non-finite gravity ignored", kContext);
        return;
    }
    _gravity = aGravity;
    _impl->world->setGravity(ToBt(aGravity));
}

void PhysicsWorld::Step(float aDelta)
{
    Impl& s = *_impl;
    if (!(aDelta > 0.f) || !std::isfinite(aDelta)) return;
    for (auto& up : s.records)
    {
        Record& r = *up;
        if (!r.alive || !r.inWorld) continue;
        if (r.simulated != BodyType::Dynamic)
        {
            r.stepVelocity = Vector3(0, 0, 0);
            continue;
        }
        btRigidBody& b = *r.body;
        // Drag as v / (1 + dt * drag): stable for any drag value.
        if (r.drag > 0) b.setLinearVelocity(b.getLinearVelocity() * (1.f / (1.f + aDelta * r.drag)));
        // With drag 5 and a step of 0.02 the factor is 1 / 1.1, about 0.91; it stays above 0, so
        // damping cannot reverse the spin.
        if (r.angularDrag > 0)
            b.setAngularVelocity(b.getAngularVelocity() * (1.f / (1.f + aDelta * r.angularDrag)));
        ClampAngular(r);
        // Saved after damping but before the solver runs, since contacts change the velocity.
        r.stepVelocity = ToGlm(b.getLinearVelocity());
    }
    // Nothing pushes trigger pairs apart, so their cached points can end deep inside and
    // outlive the overlap; they are found afresh every step instead.
    for (int i = 0; i < s.dispatcher->getNumManifolds(); ++i)
    {
        btPersistentManifold* m = s.dispatcher->getManifoldByIndexInternal(i);
        if (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()) m->clearManifold();
    }
    // Zero sub-steps makes Bullet advance once by exactly aDelta, with no time carried over to the
    // next call.
    s.world->stepSimulation(aDelta, 0, aDelta);
    for (auto& up : s.records)
    {
        Record& r = *up;
        if (!r.alive || !r.inWorld) continue;
        // Contacts and torques may have raised the spin, so it is clamped again. Kinematic
        // velocity is read only now because Bullet derives it from the pose change during the
        // step.
        if (r.simulated == BodyType::Dynamic)
            ClampAngular(r);
        else if (r.simulated == BodyType::Kinematic)
            r.stepVelocity = ToGlm(r.body->getLinearVelocity());
    }
    s.CollectContacts();
}

// The world stays owned by Impl, so the pointer is good only as long as this PhysicsWorld.
btDiscreteDynamicsWorld* PhysicsWorld::Native() const
{
    return _impl->world.get();
}

} // namespace Anvil
