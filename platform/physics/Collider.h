#pragma once
// Collider: the base of the collider components (box, sphere, capsule, mesh).
//
// An enabled collider on an active object is one collision object in the
// physics world, placed where its transform is (its centre offset and the
// transform's lossy scale applied). Without a rigid body on its object or an
// ancestor it is static; with one it moves as that body (see Rigidbody).
// Moving its transform by code moves it at the next physics step (or at once
// with Physics::SyncTransforms). Settings changed through the setters apply
// at once; fields written straight through reflection are read when the
// collider is enabled. Disabling or destroying a collider ends its contacts:
// the other side gets its exit hooks.
#include "platform/physics/PhysicsTypes.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace Anvil
{
class Rigidbody;

class Collider : public Component
{
  public:
    [[nodiscard]] bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool aTrigger);
    // Offset of the shape in the object's local frame (box, sphere, capsule).
    [[nodiscard]] Vector3 GetCenter() const { return _center; }
    void SetCenter(const Vector3& aCenter);

    // The rigid body this collider moves with, if any.
    [[nodiscard]] Rigidbody* GetAttachedRigidbody() const { return _attached; }
    // Handle in Physics::World(); none while disabled.
    [[nodiscard]] ColliderId GetId() const { return _id; }

    [[nodiscard]] bool Ticks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<Collider>& aType);

  protected:
    Collider() = default;
    // The shape in local space, without the transform's scale.
    [[nodiscard]] virtual ShapeDesc LocalShape() const = 0;
    // Rebuilds the world shape after a size field changed.
    void ShapeChanged();

    bool _isTrigger = false;
    Vector3 _center{0, 0, 0};

  private:
    friend class PhysicsSystem;
    friend class Rigidbody;
    ColliderId _id;
    Rigidbody* _attached = nullptr;
    std::uint64_t _syncedVersion = 0;
    Vector3 _appliedScale{1, 1, 1};
    int _appliedLayer = 0;
};
} // namespace Anvil
