/*
 * Holds a body's settings and passes them on to whichever collider in the physics world currently
 * carries its motion: the primary collider, or a shapeless one of its own. GetBodyId selects that
 * carrier, and its id is empty while the body is inactive. Settings are therefore stored first and
 * ApplySettings sends them all when a carrier is chosen, while velocities and forces are dropped
 * without one. Attach, Detach and Rebuild maintain the collider list and hand the motion over when
 * the carrier changes.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Anvil
{
void Rigidbody::OnEnable()
{
    PhysicsSystem::AddBody(*this);
}
void Rigidbody::OnDisable()
{
    PhysicsSystem::RemoveBody(*this);
}

// Ask again after Detach or Rebuild instead of keeping the id, since either can change the
// carrier.
ColliderId Rigidbody::GetBodyId() const
{
    if (!_active) return {};
    return _primary ? _primary->_id : _ownBody;
}

// Only links the two. The collider gets its body type when Rebuild next runs, and Detach has to
// run before the collider goes away, because the list holds plain pointers.
void Rigidbody::Attach(Collider& aCollider)
{
    aCollider._attached = this;
    _colliders.push_back(&aCollider);
}

void Rigidbody::Detach(Collider& aCollider)
{
    PhysicsWorld& world = PhysicsSystem::World();
    // Removed before Rebuild runs, so the leaving collider cannot be picked again.
    std::erase(_colliders, &aCollider);
    aCollider._attached = nullptr;
    // A follower has no motion to hand over; it simply becomes static again.
    if (_primary != &aCollider)
    {
        if (aCollider._id) world.SetBodyType(aCollider._id, BodyType::Static);
        return;
    }
    // The body's carrier leaves: the motion moves on to the next one (or a shapeless body).
    Vector3 velocity{0, 0, 0}, spin{0, 0, 0};
    if (aCollider._id)
    {
        // Read while the collider is still the moving body, before it turns static.
        velocity = world.GetVelocity(aCollider._id);
        spin = world.GetAngularVelocity(aCollider._id);
        world.SetBodyType(aCollider._id, BodyType::Static);
    }
    // With no primary left, Rebuild finds no old body to copy motion from, so the saved velocities
    // are set after it.
    _primary = nullptr;
    Rebuild();
    if (const ColliderId id = GetBodyId())
    {
        world.SetVelocity(id, velocity);
        world.SetAngularVelocity(id, spin);
    }
}

void Rigidbody::Rebuild()
{
    if (!_active) return;
    PhysicsWorld& world = PhysicsSystem::World();
    Collider* best = nullptr;
    // Takes the first collider on the body's own object, and lets a solid one replace a trigger
    // but nothing replace a solid one. Attached as trigger, solid A, solid B, the choice is A.
    // Colliders on child objects are never picked.
    for (Collider* c : _colliders)
        if (&c->GetGameObject() == &GetGameObject() && (!best || (best->IsTrigger() && !c->IsTrigger())))
            best = c;

    if (best != _primary)
    {
        Vector3 velocity{0, 0, 0}, spin{0, 0, 0};
        // Taken before _primary changes, because GetBodyId depends on it.
        const ColliderId old = GetBodyId();
        if (old)
        {
            velocity = world.GetVelocity(old);
            spin = world.GetAngularVelocity(old);
        }
        _primary = best;
        // The shapeless body is given up only now, after its velocities have been read.
        if (_primary && _ownBody)
        {
            world.Destroy(_ownBody);
            _ownBody = {};
        }
        ApplySettings();
        // Velocities follow ApplySettings because the new carrier must be dynamic before it
        // accepts them.
        if (const ColliderId id = GetBodyId())
        {
            world.SetVelocity(id, velocity);
            world.SetAngularVelocity(id, spin);
        }
        return;
    }
    // Even with the same carrier, this turns newly attached colliders into kinematic followers.
    ApplySettings();
}

void Rigidbody::ApplySettings()
{
    if (!_active) return;
    PhysicsWorld& world = PhysicsSystem::World();
    if (!_primary && !_ownBody)
    {
        // No collider of its own object carries the body: it still moves, without a shape.
        ColliderDesc d;
        d.shape.type = ShapeType::None;
        d.position = GetTransform().GetPosition();
        d.rotation = GetTransform().GetRotation();
        d.name = GetTransform().GetPath();
        _ownBody = world.Create(d);
        // The body was just created at this pose, so the next SyncPose need not teleport it there.
        _syncedVersion = GetTransform().GetVersion();
    }
    const ColliderId id = GetBodyId();
    world.SetMass(id, _mass);
    world.SetUseGravity(id, _useGravity);
    world.SetDrag(id, _drag);
    world.SetAngularDrag(id, _angularDrag);
    world.SetMaxAngularVelocity(id, _maxAngularVelocity);
    world.SetBodyType(id, _isKinematic ? BodyType::Kinematic : BodyType::Dynamic);
    // The other colliders follow the body as it moves; they add nothing to its motion.
    for (Collider* c : _colliders)
        if (c != _primary && c->_id) world.SetBodyType(c->_id, BodyType::Kinematic);
}

// Only the carrier changes type; followers are kinematic in both modes.
void Rigidbody::SetKinematic(bool aKinematic)
{
    if (_isKinematic == aKinematic) return;
    _isKinematic = aKinematic;
    if (const ColliderId id = GetBodyId())
        PhysicsSystem::World().SetBodyType(id, aKinematic ? BodyType::Kinematic : BodyType::Dynamic);
}

void Rigidbody::SetUseGravity(bool aUseGravity)
{
    _useGravity = aUseGravity;
    if (const ColliderId id = GetBodyId()) PhysicsSystem::World().SetUseGravity(id, aUseGravity);
}

void Rigidbody::SetMass(float aMass)
{
    // Written as a negation so that NaN is refused along with zero and negative values; the
    // previous mass stays.
    if (!(aMass > 0.f))
    {
        Log::Warning("Rigidbody on '" + GetTransform().GetPath() + "': mass must be positive; ignored",
                     "Physics");
        return;
    }
    _mass = aMass;
    if (const ColliderId id = GetBodyId()) PhysicsSystem::World().SetMass(id, aMass);
}

void Rigidbody::SetDrag(float aDrag)
{
    // Negative drag becomes 0, and so does NaN, because comparing 0 with it is false and std::max
    // then returns its first argument.
    _drag = std::max(0.f, aDrag);
    if (const ColliderId id = GetBodyId()) PhysicsSystem::World().SetDrag(id, _drag);
}

void Rigidbody::SetAngularDrag(float aDrag)
{
    _angularDrag = std::max(0.f, aDrag);
    if (const ColliderId id = GetBodyId()) PhysicsSystem::World().SetAngularDrag(id, _angularDrag);
}

void Rigidbody::SetMaxAngularVelocity(float aRadiansPerSecond)
{
    _maxAngularVelocity = std::max(0.f, aRadiansPerSecond);
    if (const ColliderId id = GetBodyId())
        PhysicsSystem::World().SetMaxAngularVelocity(id, _maxAngularVelocity);
}

Vector3 Rigidbody::GetVelocity() const
{
    const ColliderId id = GetBodyId();
    return id ? PhysicsSystem::World().GetVelocity(id) : Vector3(0, 0, 0);
}

void Rigidbody::SetVelocity(const Vector3& aVelocity)
{
    if (const ColliderId id = GetBodyId()) PhysicsSystem::World().SetVelocity(id, aVelocity);
}

Vector3 Rigidbody::GetAngularVelocity() const
{
    const ColliderId id = GetBodyId();
    return id ? PhysicsSystem::World().GetAngularVelocity(id) : Vector3(0, 0, 0);
}

void Rigidbody::SetAngularVelocity(const Vector3& aVelocity)
{
    if (const ColliderId id = GetBodyId()) PhysicsSystem::World().SetAngularVelocity(id, aVelocity);
}

// Without a body the force is lost, not kept for later.
void Rigidbody::AddForce(const Vector3& aForce, ForceMode aMode)
{
    if (const ColliderId id = GetBodyId()) PhysicsSystem::World().AddForce(id, aForce, aMode);
}

void Rigidbody::AddTorque(const Vector3& aTorque, ForceMode aMode)
{
    if (const ColliderId id = GetBodyId()) PhysicsSystem::World().AddTorque(id, aTorque, aMode);
}

void Rigidbody::SyncPose()
{
    // The transform may have moved since the last step; a move starts from there.
    Transform& t = GetTransform();
    const ColliderId id = GetBodyId();
    // The version belongs to the carrier: a primary collider keeps its own, the shapeless body
    // uses the one here. The reference makes the update below reach the right one.
    std::uint64_t& synced = _primary ? _primary->_syncedVersion : _syncedVersion;
    if (!id || t.GetVersion() == synced) return;
    // Marks the pose as taken over, so MovePosition followed by MoveRotation teleports at most
    // once if the transform stays put.
    synced = t.GetVersion();
    PhysicsSystem::World().Teleport(id, t.GetPosition(), t.GetRotation());
}

void Rigidbody::MovePosition(const Vector3& aPosition)
{
    const ColliderId id = GetBodyId();
    if (!id) return;
    // Must come before the move, or a kinematic body would sweep from an outdated pose.
    SyncPose();
    PhysicsSystem::World().MovePosition(id, aPosition);
    _moved = true;
}

void Rigidbody::MoveRotation(const Quaternion& aRotation)
{
    const ColliderId id = GetBodyId();
    if (!id) return;
    SyncPose();
    PhysicsSystem::World().MoveRotation(id, aRotation);
    _moved = true;
}

// Reads the physics pose without SyncPose, so a transform change not yet passed on does not show.
// Without a body the transform answers.
Vector3 Rigidbody::GetPosition() const
{
    const ColliderId id = GetBodyId();
    return id ? PhysicsSystem::World().GetPosition(id) : GetTransform().GetPosition();
}

Quaternion Rigidbody::GetRotation() const
{
    const ColliderId id = GetBodyId();
    return id ? PhysicsSystem::World().GetRotation(id) : GetTransform().GetRotation();
}

// Registers the settings only; the carrier, the collider list and the pose version are run-time
// state.
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& aType)
{
    aType.Field("mass", &Rigidbody::_mass)
        .Field("drag", &Rigidbody::_drag)
        .Field("angularDrag", &Rigidbody::_angularDrag)
        .Field("maxAngularVelocity", &Rigidbody::_maxAngularVelocity)
        .Field("useGravity", &Rigidbody::_useGravity)
        .Field("isKinematic", &Rigidbody::_isKinematic);
}
} // namespace Anvil
