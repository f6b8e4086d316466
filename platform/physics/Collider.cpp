/*
 * Forwards a collider's lifetime hooks and setting changes to the physics system, which adds,
 * removes and reshapes it in the world.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Anvil
{
void Collider::OnEnable()
{
    PhysicsSystem::AddCollider(*this);
}
void Collider::OnDisable()
{
    PhysicsSystem::RemoveCollider(*this);
}
void Collider::OnDestroy()
{
    PhysicsSystem::ForgetCollider(*this);
}

void Collider::SetTrigger(bool aTrigger)
{
    if (_isTrigger == aTrigger) return;
    _isTrigger = aTrigger;
    // Without an id there is no world object to update, so the new flag is just stored.
    if (!_id) return;
    PhysicsSystem::World().SetTrigger(_id, aTrigger);
    // A body prefers a solid collider of its own object as its carrier.
    if (_attached) _attached->Rebuild();
}

void Collider::SetCenter(const Vector3& aCenter)
{
    _center = aCenter;
    ShapeChanged();
}

// Setters must store their value before calling this.
void Collider::ShapeChanged()
{
    PhysicsSystem::ApplyShape(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& aType)
{
    aType.Field("isTrigger", &Collider::_isTrigger);
}
} // namespace Anvil
