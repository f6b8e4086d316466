/*
 * Makes the collider classes and Rigidbody known to the component registry, pairing each C++ type
 * with a string name; nothing here is registered until RegisterPhysicsTypes is called.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/RefField.h"

namespace Anvil
{
void RegisterPhysicsTypes()
{
    RegisterComponent<Collider>("Collider");
    RegisterComponent<BoxCollider>("BoxCollider");
    RegisterComponent<SphereCollider>("SphereCollider");
    RegisterComponent<CapsuleCollider>("CapsuleCollider");
    RegisterComponent<MeshCollider>("MeshCollider");
    RegisterComponent<Rigidbody>("Rigidbody");
}
} // namespace Anvil
