#pragma once
// Physics: the engine's physics module on Bullet, for scene objects.
//
// Key types: Collider (BoxCollider, SphereCollider, CapsuleCollider,
// MeshCollider) and Rigidbody are components; Physics is the static facade
// for ray and line casts by layer mask and the world's settings; Collision is
// what the collision hooks receive. PhysicsWorld (scene-independent, owned
// here) holds one collision object per enabled collider.
//
// Ownership: components belong to their GameObjects; the world's objects
// belong to the world and live exactly while their component is enabled on
// an active object.
//
// In the frame (one pass per fixed step of 0.02 s, after FixedUpdate):
//   Physics stage      colliders and bodies moved by code since the last step
//                      are placed where their transforms are (the transform's
//                      change counter tells which), the world steps, dynamic
//                      bodies write their pose back to their transforms;
//   AfterPhysics stage trigger enter / stay / exit and collision enter / stay /
//                      exit go to every enabled component of both objects (and
//                      of the rigid body's object when the collider sits on a
//                      child). Stay repeats every step while the pair touches.
// A disabled, deactivated or destroyed collider ends its pairs: the other side
// gets the exit at the next AfterPhysics stage (at once when the collider is
// being freed, while it is still valid). Pairs of two static colliders never
// meet; a solid pair needs a dynamic body.
// Queries see the world as of the last step or sync; SyncTransforms (or
// SetAutoSyncTransforms) brings transforms moved by code in first.
// Main thread only.
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsTypes.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Anvil
{
class Collider;
class PhysicsWorld;
class Rigidbody;
class Transform;

struct RaycastHit
{
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0.f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the collider's rigid body, if any
    Transform* transform = nullptr; // the collider's transform
};

class Physics
{
  public:
    static constexpr std::uint32_t AllLayers = PhysicsLayers::All;
    static constexpr std::uint32_t DefaultRaycastLayers = PhysicsLayers::DefaultRaycast;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The closest collider along the ray within aMaxDistance; a ray starting inside a collider does not hit
    // it.
    static bool Raycast(const Vector3& aOrigin, const Vector3& aDirection, RaycastHit& aHit,
                        float aMaxDistance = Infinity, std::uint32_t aLayerMask = DefaultRaycastLayers,
                        QueryTriggers aTriggers = QueryTriggers::UseGlobal);
    static bool Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance = Infinity,
                        std::uint32_t aLayerMask = DefaultRaycastLayers,
                        QueryTriggers aTriggers = QueryTriggers::UseGlobal);
    // The closest collider on the segment from aFrom to aTo.
    static bool Linecast(const Vector3& aFrom, const Vector3& aTo, RaycastHit& aHit,
                         std::uint32_t aLayerMask = DefaultRaycastLayers,
                         QueryTriggers aTriggers = QueryTriggers::UseGlobal);
    static bool Linecast(const Vector3& aFrom, const Vector3& aTo,
                         std::uint32_t aLayerMask = DefaultRaycastLayers,
                         QueryTriggers aTriggers = QueryTriggers::UseGlobal);
    // Every collider along the ray, nearest first.
    [[nodiscard]] static std::vector<RaycastHit>
    RaycastAll(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance = Infinity,
               std::uint32_t aLayerMask = DefaultRaycastLayers,
               QueryTriggers aTriggers = QueryTriggers::UseGlobal);

    [[nodiscard]] static Vector3 GetGravity();
    static void SetGravity(const Vector3& aGravity);
    static void IgnoreLayerCollision(int aLayerA, int aLayerB, bool aIgnore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int aLayerA, int aLayerB);
    [[nodiscard]] static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool aHit);
    // When set, every query first brings in transforms moved since the last step.
    [[nodiscard]] static bool AutoSyncTransforms();
    static void SetAutoSyncTransforms(bool aAuto);
    static void SyncTransforms();

    // Hooks the module into the frame loop's Physics and AfterPhysics stages; done by itself
    // when the first collider or rigid body is enabled (and again after the stages were cleared).
    static void Install();
    // What the two stages run: one fixed step of the scene's physics, then the contact hooks.
    static void Simulate(float aStep);
    static void DispatchContacts();
    // Default settings: gravity, every layer meeting every layer, queries hitting triggers.
    static void Reset();
    [[nodiscard]] static PhysicsWorld& World();
};

// Registers the collider and rigid body components with the reflection registry.
void RegisterPhysicsTypes();
} // namespace Anvil
