#pragma once
// PhysicsSystem: the bookkeeping between scene components and the physics
// world (which collider is where, which rigid body carries which colliders,
// exits waiting for delivery). Internal to the module; game code uses
// Physics, Collider and Rigidbody. Main thread only.
#include "platform/physics/PhysicsTypes.h"

#include <vector>

namespace Anvil
{
class Collider;
class PhysicsWorld;
class Rigidbody;

class PhysicsSystem
{
  public:
    static PhysicsWorld& World();
    static void EnsureInstalled();

    static void AddCollider(Collider& aCollider);
    // Takes the collider out of the world; its pairs' exits wait for the next delivery.
    static void RemoveCollider(Collider& aCollider);
    // The collider is about to be freed: delivers its waiting exits now.
    static void ForgetCollider(Collider& aCollider);
    static void ApplyShape(Collider& aCollider);

    static void AddBody(Rigidbody& aBody);
    static void RemoveBody(Rigidbody& aBody);
    // Nearest active rigid body on the collider's object or above it, other than aSkip.
    static Rigidbody* FindBody(const Collider& aCollider, const Rigidbody* aSkip = nullptr);

    static void Sync();
    static void Simulate(float aStep);
    static void Dispatch();

    [[nodiscard]] static bool AutoSync();
    static void SetAutoSync(bool aAuto);
    [[nodiscard]] static Collider* FromId(ColliderId aId);
    [[nodiscard]] static std::size_t ColliderCount();
};
} // namespace Anvil
