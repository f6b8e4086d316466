#pragma once
// PhysicsWorld: collision objects, rigid bodies and queries on Bullet,
// independent of the scene.
//
// Every collision object is one collider with one shape (box, sphere,
// capsule, triangle mesh or none) and a body type: static, kinematic or
// dynamic. The world owns them; callers hold ColliderId handles. Triggers
// detect overlaps without pushing anything. Layers 0..31 with a layer
// collision matrix decide which pairs meet; as in the usual game engines,
// two static colliders never meet, and a solid (non-trigger) pair needs a
// dynamic body to produce contacts.
//
// The caller drives time: Step(dt) once per fixed step (0.02 s). After a step,
// Events() lists enter / stay / exit for trigger and collision pairs; a
// disabled or destroyed collider ends its pairs at once (its exits open the
// next step's events, or go to the caller's list). Teleport and the setters
// take effect immediately, also for queries. Ray and line casts use Bullet's
// broadphase and exact tests for the primitive shapes.
//
// Single-threaded: use one world from one thread.
#include "platform/physics/PhysicsTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;

namespace Anvil
{
class PhysicsWorld
{
  public:
    static constexpr float FixedStep = 0.02f;
    // Pairs closer than this count as touching (resting contacts wobble around zero).
    static constexpr float ContactOffset = 0.001f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Colliders.
    [[nodiscard]] ColliderId Create(const ColliderDesc& aDesc);
    // Removes the collider; its pairs exit (into aExits when given, else into the next step's events).
    void Destroy(ColliderId aId, std::vector<ContactEvent>* aExits = nullptr);
    [[nodiscard]] bool IsValid(ColliderId aId) const;
    [[nodiscard]] std::size_t Count() const { return _count; }

    // A disabled collider takes no part in contacts and queries; disabling ends its pairs as Destroy does.
    void SetEnabled(ColliderId aId, bool aEnabled, std::vector<ContactEvent>* aExits = nullptr);
    [[nodiscard]] bool IsEnabled(ColliderId aId) const;
    void SetTrigger(ColliderId aId, bool aTrigger);
    [[nodiscard]] bool IsTrigger(ColliderId aId) const;
    void SetLayer(ColliderId aId, int aLayer);
    [[nodiscard]] int GetLayer(ColliderId aId) const;
    void SetShape(ColliderId aId, const ShapeDesc& aShape);
    [[nodiscard]] const ShapeDesc* GetShape(ColliderId aId) const;
    void SetBodyType(ColliderId aId, BodyType aType);
    // The type asked for; a non-convex mesh asked to be dynamic is simulated as kinematic.
    [[nodiscard]] BodyType GetBodyType(ColliderId aId) const;
    [[nodiscard]] BodyType GetSimulatedType(ColliderId aId) const;
    void SetMass(ColliderId aId, float aMass);
    [[nodiscard]] float GetMass(ColliderId aId) const;
    void SetUseGravity(ColliderId aId, bool aUseGravity);
    [[nodiscard]] bool GetUseGravity(ColliderId aId) const;
    void SetDrag(ColliderId aId, float aDrag);
    void SetAngularDrag(ColliderId aId, float aDrag);
    void SetMaxAngularVelocity(ColliderId aId, float aRadiansPerSecond);
    void SetUserData(ColliderId aId, void* aData);
    [[nodiscard]] void* GetUserData(ColliderId aId) const;

    // Pose of the collider's owner (the shape's centre offset is applied on top).
    // Teleport places it at once, with no sweep and, for kinematic bodies, no velocity.
    void Teleport(ColliderId aId, const Vector3& aPosition, const Quaternion& aRotation);
    // Kinematic bodies reach the pose during the next step, moving (and pushing) on the way;
    // other bodies are placed at once.
    void MovePosition(ColliderId aId, const Vector3& aPosition);
    void MoveRotation(ColliderId aId, const Quaternion& aRotation);
    [[nodiscard]] Vector3 GetPosition(ColliderId aId) const;
    [[nodiscard]] Quaternion GetRotation(ColliderId aId) const;

    // Velocities in world space; angular ones in radians per second. Dynamic bodies only
    // accept them; kinematic bodies report the velocity of their last move.
    void SetVelocity(ColliderId aId, const Vector3& aVelocity);
    [[nodiscard]] Vector3 GetVelocity(ColliderId aId) const;
    void SetAngularVelocity(ColliderId aId, const Vector3& aVelocity);
    [[nodiscard]] Vector3 GetAngularVelocity(ColliderId aId) const;
    // Dynamic bodies only; others ignore forces.
    void AddForce(ColliderId aId, const Vector3& aForce, ForceMode aMode = ForceMode::Force);
    void AddTorque(ColliderId aId, const Vector3& aTorque, ForceMode aMode = ForceMode::Force);

    // World.
    void SetGravity(const Vector3& aGravity);
    [[nodiscard]] Vector3 GetGravity() const { return _gravity; }
    void SetLayerCollision(int aLayerA, int aLayerB, bool aCollide);
    [[nodiscard]] bool GetLayerCollision(int aLayerA, int aLayerB) const;
    void SetQueriesHitTriggers(bool aHit) { _queriesHitTriggers = aHit; }
    [[nodiscard]] bool QueriesHitTriggers() const { return _queriesHitTriggers; }

    // Advances the simulation by aDelta seconds (no-op unless positive) and rebuilds Events().
    void Step(float aDelta);
    [[nodiscard]] const std::vector<ContactEvent>& Events() const;
    [[nodiscard]] bool IsTouching(ColliderId aA, ColliderId aB) const;

    // Queries. aDirection need not be unit length; a zero direction hits nothing.
    // maxDistance may be infinite. The closest hit wins.
    [[nodiscard]] bool Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
                               std::uint32_t aLayerMask, PhysicsHit& aHit,
                               QueryTriggers aTriggers = QueryTriggers::UseGlobal) const;
    [[nodiscard]] bool Linecast(const Vector3& aFrom, const Vector3& aTo, std::uint32_t aLayerMask,
                                PhysicsHit& aHit, QueryTriggers aTriggers = QueryTriggers::UseGlobal) const;
    // Every collider the ray meets (its nearest point each), nearest first. Returns the count.
    std::size_t RaycastAll(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
                           std::uint32_t aLayerMask, std::vector<PhysicsHit>& aHits,
                           QueryTriggers aTriggers = QueryTriggers::UseGlobal) const;

    // The Bullet world underneath, for benchmarks and diagnostics only.
    [[nodiscard]] btDiscreteDynamicsWorld* Native() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> _impl;
    Vector3 _gravity{0, -9.81f, 0};
    std::size_t _count = 0;
    bool _queriesHitTriggers = true;
};
} // namespace Anvil
