#pragma once
#include "platform/physics/Collider.h"

namespace Anvil
{
// A sphere around Center; scaled by the largest axis of the transform's scale.
class SphereCollider final : public Collider
{
  public:
    [[nodiscard]] float GetRadius() const { return _radius; }
    void SetRadius(float aRadius);

    static void Reflect(TypeBuilder<SphereCollider>& aType);

  protected:
    [[nodiscard]] ShapeDesc LocalShape() const override { return ShapeDesc::Sphere(_radius, _center); }

  private:
    float _radius = 0.5f;
};
} // namespace Anvil
