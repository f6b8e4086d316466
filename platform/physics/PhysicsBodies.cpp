/*
 * Configures, places and pushes the Bullet rigid body behind a collider record. Setters store the
 * wanted value in the record, and ApplyType and ApplyGravity carry it over to the body; a change
 * of body type goes through Refresh, which takes the body out of the world and puts it back. Poses
 * given and returned are those of the owner, while Bullet holds the pose of the shape, so
 * BodyTransform and OwnerPosition convert between the two. Calls with an id that Find cannot
 * resolve do nothing or return a default.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/PhysicsWorldImpl.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <string>

namespace Anvil
{
namespace
{
// Rotated inertia tensor times aVector, for torques given as angular accelerations.
btVector3 WorldInertiaTimes(const btRigidBody& aBody, const btVector3& aVector)
{
    // Bullet keeps only the inverse of the diagonal inertia, so it is turned back here: an inverse
    // of 0.25 gives 4. A zero inverse marks an axis that does not turn; it yields 0, so no torque
    // goes there and nothing is divided by zero.
    const btVector3& inv = aBody.getInvInertiaDiagLocal();
    const btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                            inv.z() > 0 ? 1 / inv.z() : 0);
    const btMatrix3x3& r = aBody.getWorldTransform().getBasis();
    const btVector3 local = aVector * r; // into body axes
    return r * (local * inertia);
}
} // namespace

// Scales the spin down to the record's limit and keeps its axis: a spin of length 14 with a limit
// of 7 is multiplied by 0.5. A limit of 0 stops the spin.
void PhysicsDetail::ClampAngular(Record& aRecord)
{
    btRigidBody& b = *aRecord.body;
    const btVector3 w = b.getAngularVelocity();
    const float len = w.length();
    if (len > aRecord.maxAngularVelocity && len > 0)
        b.setAngularVelocity(w * (aRecord.maxAngularVelocity / len));
}

// Flags, mass and gravity from the record's settings.
void PhysicsWorld::Impl::ApplyType(Record& aRecord)
{
    Record& r = aRecord;
    btRigidBody& b = *r.body;
    // type is what was asked for, simulated is what the body really does. They differ only for a
    // concave shape asked to be dynamic, and the rest of the code must test simulated before it
    // moves a body.
    r.simulated = r.type;
    if (r.type == BodyType::Dynamic && r.concave)
    {
        // ApplyType runs again on every Insert and Refresh, so the flag holds the warning to one
        // until the record stops being both dynamic and concave.
        if (!r.warnedConcave)
            Log::Warning(Describe(r) + ": a non-convex mesh cannot be dynamic; it moves as kinematic",
                         kContext);
        r.warnedConcave = true;
        r.simulated = BodyType::Kinematic;
    }
    else
        r.warnedConcave = false;
    // Start from a clean slate for the three flags handled here and keep the others.
    // CF_STATIC_OBJECT is not put back by hand: setMassProps below sets it for mass 0 and clears
    // it for any other mass.
    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (r.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (r.simulated == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    if (r.simulated == BodyType::Dynamic)
    {
        // Used as it is when there is no primitive to derive inertia from: mass 2 gives (2, 2, 2).
        // Otherwise the shape overwrites it with values for its own form.
        btVector3 inertia(r.mass, r.mass, r.mass);
        if (r.primitive != Primitive::None) r.shape->calculateLocalInertia(r.mass, inertia);
        b.setMassProps(r.mass, inertia);
        b.updateInertiaTensor();
        b.setDamping(0, 0); // drag is ours, applied per step
        ApplyGravity(r);
    }
    else
    {
        // Mass 0 tells Bullet that forces cannot move the body. The velocities are cleared too, so
        // a body that later turns dynamic starts at rest instead of resuming old motion.
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Impl::ApplyGravity(Record& aRecord)
{
    btRigidBody& b = *aRecord.body;
    if (aRecord.useGravity)
    {
        // Bullet hands the world's gravity to bodies without this flag when they are added or when
        // world gravity changes. The flag and the body's own gravity must therefore be set
        // together, or a body with gravity off would get it back.
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(world->getGravity());
    }
    else
    {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Impl::Insert(Record& aRecord)
{
    Record& r = aRecord;
    // Must come before addRigidBody, which reads the collision and gravity flags to decide how to
    // treat the body.
    ApplyType(r);
    // The group is one bit for the layer, so layer 3 gives 8, and the mask is that layer's row of
    // the collision matrix. Bullet keeps its own copy of both, so a later change of the matrix
    // needs a Refresh.
    world->addRigidBody(r.body.get(), static_cast<int>(1u << r.layer), static_cast<int>(layerMasks[r.layer]));
    // Forced, because the plain setter leaves a body in DISABLE_DEACTIVATION as it is. Kinematic
    // and dynamic bodies never fall asleep, so moves and forces take effect without waking them
    // first.
    r.body->forceActivationState(r.simulated == BodyType::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    r.inWorld = true;
}

void PhysicsWorld::Impl::Extract(Record& aRecord)
{
    // Makes a second call do nothing; Bullet is asked to remove only what was added.
    if (!aRecord.inWorld) return;
    world->removeRigidBody(aRecord.body.get());
    aRecord.inWorld = false;
}

// After a change the broadphase filter depends on: take the object out and put it back.
void PhysicsWorld::Impl::Refresh(Record& aRecord)
{
    if (aRecord.inWorld)
    {
        // Removal drops the pairs cached for this body. Adding it again sends its overlaps through
        // the pair filter, which looks at the layer masks, the trigger flag and the simulated
        // type.
        Extract(aRecord);
        Insert(aRecord);
    }
    else
        ApplyType(aRecord);
}

btTransform PhysicsWorld::Impl::BodyTransform(const Record& aRecord, const Vector3& aPosition,
                                              const Quaternion& aRotation) const
{
    const Quaternion q = glm::normalize(aRotation);
    // The offset turns with the owner. With offset (0, 1, 0), a quarter turn about z and the owner
    // at (5, 0, 0), the turned offset is (-1, 0, 0) and the body sits at (4, 0, 0).
    return btTransform(ToBt(q), ToBt(aPosition + q * aRecord.offset));
}

// aTeleport decides whether the move counts as motion. Bullet works out a kinematic body's
// velocity from the gap between its interpolation and world transforms, so leaving the first one
// behind makes 0.1 units in a 0.02 s step read as 5 units per second. Setting both closes the gap,
// and the jump gives no velocity.
void PhysicsWorld::Impl::Place(Record& aRecord, const btTransform& aTransform, bool aTeleport)
{
    btRigidBody& b = *aRecord.body;
    b.setWorldTransform(aTransform);
    if (aTeleport) b.setInterpolationWorldTransform(aTransform);
    // The world-space inertia depends on the rotation just set.
    if (aRecord.simulated == BodyType::Dynamic) b.updateInertiaTensor();
    // Refreshes the broadphase bounds now, so that a query made before the next step finds the
    // body at its new place.
    if (aRecord.inWorld) world->updateSingleAabb(&b);
}

Vector3 PhysicsWorld::Impl::OwnerPosition(const Record& aRecord) const
{
    const btTransform& t = aRecord.body->getWorldTransform();
    // The inverse of BodyTransform: a body at (4, 0, 0) with turned offset (-1, 0, 0) gives back
    // (5, 0, 0).
    return ToGlm(t.getOrigin()) - ToGlmRotation(t.getRotation()) * aRecord.offset;
}

void PhysicsWorld::SetBodyType(ColliderId aId, BodyType aType)
{
    Record* r = _impl->Find(aId, "SetBodyType");
    if (!r || r->type == aType) return;
    r->type = aType;
    _impl->Refresh(*r);
}

BodyType PhysicsWorld::GetBodyType(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetBodyType");
    return r ? r->type : BodyType::Static;
}

BodyType PhysicsWorld::GetSimulatedType(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetSimulatedType");
    return r ? r->simulated : BodyType::Static;
}

void PhysicsWorld::SetMass(ColliderId aId, float aMass)
{
    Record* r = _impl->Find(aId, "SetMass");
    if (!r) return;
    // Written as a negated comparison so that NaN is rejected along with zero and negative values;
    // isfinite then catches infinity.
    if (!(aMass > 0.f) || !std::isfinite(aMass))
    {
        Log::Warning(Describe(*r) + ": mass must be positive; ignored", kContext);
        return;
    }
    // Stored for every body type; a body that is not dynamic now picks it up in ApplyType once it
    // becomes so.
    r->mass = aMass;
    if (r->simulated == BodyType::Dynamic)
    {
        // Keep the motion: setMassProps does not touch velocities.
        btVector3 inertia(aMass, aMass, aMass);
        if (r->primitive != Primitive::None) r->shape->calculateLocalInertia(aMass, inertia);
        r->body->setMassProps(aMass, inertia);
        r->body->updateInertiaTensor();
        _impl->ApplyGravity(*r);
    }
}

float PhysicsWorld::GetMass(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetMass");
    return r ? r->mass : 0.f;
}

void PhysicsWorld::SetUseGravity(ColliderId aId, bool aUseGravity)
{
    Record* r = _impl->Find(aId, "SetUseGravity");
    if (!r) return;
    r->useGravity = aUseGravity;
    if (r->simulated == BodyType::Dynamic) _impl->ApplyGravity(*r);
}

bool PhysicsWorld::GetUseGravity(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetUseGravity");
    return r && r->useGravity;
}

void PhysicsWorld::SetDrag(ColliderId aId, float aDrag)
{
    // A negative drag becomes 0, and so does NaN or infinity.
    if (Record* r = _impl->Find(aId, "SetDrag")) r->drag = std::isfinite(aDrag) ? std::max(0.f, aDrag) : 0.f;
}

void PhysicsWorld::SetAngularDrag(ColliderId aId, float aDrag)
{
    if (Record* r = _impl->Find(aId, "SetAngularDrag"))
        r->angularDrag = std::isfinite(aDrag) ? std::max(0.f, aDrag) : 0.f;
}

void PhysicsWorld::SetMaxAngularVelocity(ColliderId aId, float aRadiansPerSecond)
{
    if (Record* r = _impl->Find(aId, "SetMaxAngularVelocity"))
        r->maxAngularVelocity = std::isfinite(aRadiansPerSecond) ? std::max(0.f, aRadiansPerSecond) : 7.f;
}

void PhysicsWorld::Teleport(ColliderId aId, const Vector3& aPosition, const Quaternion& aRotation)
{
    Record* r = _impl->Find(aId, "Teleport");
    if (!r) return;
    // A quaternion of almost no length has no direction to normalize, so it cannot serve as a
    // rotation.
    if (!Finite(aPosition) || !Finite(aRotation) || glm::length(aRotation) < 1e-6f)
    {
        Log::Warning(Describe(*r) + ": Teleport to a non-finite pose ignored", kContext);
        return;
    }
    _impl->Place(*r, _impl->BodyTransform(*r, aPosition, aRotation), true);
}

void PhysicsWorld::MovePosition(ColliderId aId, const Vector3& aPosition)
{
    Record* r = _impl->Find(aId, "MovePosition");
    if (!r) return;
    if (!Finite(aPosition))
    {
        Log::Warning(Describe(*r) + ": MovePosition to a non-finite position ignored", kContext);
        return;
    }
    const Quaternion rotation = ToGlmRotation(r->body->getWorldTransform().getRotation());
    // A kinematic body keeps its old interpolation transform, so the move turns into velocity;
    // other bodies jump.
    _impl->Place(*r, _impl->BodyTransform(*r, aPosition, rotation), r->simulated != BodyType::Kinematic);
}

void PhysicsWorld::MoveRotation(ColliderId aId, const Quaternion& aRotation)
{
    Record* r = _impl->Find(aId, "MoveRotation");
    if (!r) return;
    if (!Finite(aRotation) || glm::length(aRotation) < 1e-6f)
    {
        Log::Warning(Describe(*r) + ": MoveRotation to a non-finite rotation ignored", kContext);
        return;
    }
    // Read before Place changes the body. Keeping the owner's position, not the shape's, makes a
    // collider with an offset swing around its owner.
    const Vector3 position = _impl->OwnerPosition(*r);
    _impl->Place(*r, _impl->BodyTransform(*r, position, aRotation), r->simulated != BodyType::Kinematic);
}

Vector3 PhysicsWorld::GetPosition(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetPosition");
    return r ? _impl->OwnerPosition(*r) : Vector3(0, 0, 0);
}

Quaternion PhysicsWorld::GetRotation(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetRotation");
    return r ? ToGlmRotation(r->body->getWorldTransform().getRotation()) : Math::Identity();
}

void PhysicsWorld::SetVelocity(ColliderId aId, const Vector3& aVelocity)
{
    Record* r = _impl->Find(aId, "SetVelocity");
    // Tests the simulated type, so a concave mesh asked to be dynamic is skipped here as well,
    // without a warning.
    if (!r || r->simulated != BodyType::Dynamic) return;
    if (!Finite(aVelocity))
    {
        Log::Warning(Describe(*r) + ": non-finite velocity ignored", kContext);
        return;
    }
    r->body->setLinearVelocity(ToBt(aVelocity));
}

Vector3 PhysicsWorld::GetVelocity(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetVelocity");
    if (!r || r->simulated == BodyType::Static) return Vector3(0, 0, 0);
    return ToGlm(r->body->getLinearVelocity());
}

void PhysicsWorld::SetAngularVelocity(ColliderId aId, const Vector3& aVelocity)
{
    Record* r = _impl->Find(aId, "SetAngularVelocity");
    if (!r || r->simulated != BodyType::Dynamic) return;
    if (!Finite(aVelocity))
    {
        Log::Warning(Describe(*r) + ": non-finite angular velocity ignored", kContext);
        return;
    }
    r->body->setAngularVelocity(ToBt(aVelocity));
    ClampAngular(*r);
}

Vector3 PhysicsWorld::GetAngularVelocity(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetAngularVelocity");
    if (!r || r->simulated == BodyType::Static) return Vector3(0, 0, 0);
    return ToGlm(r->body->getAngularVelocity());
}

void PhysicsWorld::AddForce(ColliderId aId, const Vector3& aForce, ForceMode aMode)
{
    Record* r = _impl->Find(aId, "AddForce");
    if (!r || r->simulated != BodyType::Dynamic) return;
    if (!Finite(aForce))
    {
        Log::Warning(Describe(*r) + ": non-finite force ignored", kContext);
        return;
    }
    btRigidBody& b = *r->body;
    const btVector3 f = ToBt(aForce);
    // With the value 10, mass 2 and a 0.02 s step, Force adds 0.1 to the speed, Acceleration 0.2,
    // Impulse 5 and VelocityChange 10. The first two pile up until the world steps; the last two
    // change the velocity at once.
    switch (aMode)
    {
    case ForceMode::Force:
        b.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        b.applyCentralForce(f * r->mass);
        break;
    case ForceMode::Impulse:
        b.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        b.setLinearVelocity(b.getLinearVelocity() + f);
        break;
    }
}

void PhysicsWorld::AddTorque(ColliderId aId, const Vector3& aTorque, ForceMode aMode)
{
    Record* r = _impl->Find(aId, "AddTorque");
    if (!r || r->simulated != BodyType::Dynamic) return;
    if (!Finite(aTorque))
    {
        Log::Warning(Describe(*r) + ": non-finite torque ignored", kContext);
        return;
    }
    btRigidBody& b = *r->body;
    const btVector3 t = ToBt(aTorque);
    switch (aMode)
    {
    case ForceMode::Force:
        b.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // Bullet divides torque by inertia, so multiplying by the inertia first leaves the
        // requested angular acceleration, whatever the body's mass or form.
        b.applyTorque(WorldInertiaTimes(b, t));
        break;
    case ForceMode::Impulse:
        b.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        b.setAngularVelocity(b.getAngularVelocity() + t);
        break;
    }
    // Matters for Impulse and VelocityChange, which have already changed the spin; torque from the
    // other two modes shows only once the world steps.
    ClampAngular(*r);
}

} // namespace Anvil
