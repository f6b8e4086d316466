#pragma once
// Rigidbody: makes the colliders of its object (and of children without a
// rigid body of their own) move as one body.
//
// Kinematic bodies follow their transform (or MovePosition / MoveRotation)
// and push dynamic ones; dynamic bodies fall under gravity, take forces and
// write their pose back to the transform after every physics step. The
// first enabled collider on the body's own object (a solid one before a
// trigger) carries the body's shape; further colliders of the body follow it
// without adding to its mass. Angular velocities are in radians per second.
// Velocities and forces need an active, enabled body; settings keep.
#include "platform/physics/PhysicsTypes.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Anvil
{
class Collider;

class Rigidbody final : public Component
{
  public:
    [[nodiscard]] bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool aKinematic);
    [[nodiscard]] bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool aUseGravity);
    [[nodiscard]] float GetMass() const { return _mass; }
    void SetMass(float aMass);
    [[nodiscard]] float GetDrag() const { return _drag; }
    void SetDrag(float aDrag);
    [[nodiscard]] float GetAngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float aDrag);
    [[nodiscard]] float GetMaxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float aRadiansPerSecond);

    [[nodiscard]] Vector3 GetVelocity() const;
    void SetVelocity(const Vector3& aVelocity);
    [[nodiscard]] Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3& aVelocity);
    void AddForce(const Vector3& aForce, ForceMode aMode = ForceMode::Force);
    void AddTorque(const Vector3& aTorque, ForceMode aMode = ForceMode::Force);

    // Kinematic: reached during the next physics step (pushing on the way), then
    // written to the transform. Dynamic: placed at once.
    void MovePosition(const Vector3& aPosition);
    void MoveRotation(const Quaternion& aRotation);
    // The body's pose in the physics world (the transform's after each step).
    [[nodiscard]] Vector3 GetPosition() const;
    [[nodiscard]] Quaternion GetRotation() const;

    [[nodiscard]] ColliderId GetBodyId() const;
    [[nodiscard]] const std::vector<Collider*>& GetAttachedColliders() const { return _colliders; }

    [[nodiscard]] bool Ticks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody>& aType);

  private:
    friend class Collider;
    friend class PhysicsSystem;
    void Attach(Collider& aCollider);
    void Detach(Collider& aCollider);
    // Picks the collider that carries the body, moving the body's motion over; applies the settings.
    void Rebuild();
    void ApplySettings();
    void SyncPose();

    bool _isKinematic = false;
    bool _useGravity = true;
    float _mass = 1.f;
    float _drag = 0.f;
    float _angularDrag = 0.05f;
    float _maxAngularVelocity = 7.f;

    bool _active = false;
    std::vector<Collider*> _colliders;
    Collider* _primary = nullptr;
    ColliderId _ownBody; // a shapeless body while no collider of its own object carries it
    std::uint64_t _syncedVersion = 0;
    bool _moved = false; // a kinematic move waits for the step
};
} // namespace Anvil
