#pragma once
#include "platform/physics/Collider.h"

namespace Anvil
{
// A box of edge lengths Size around Center.
class BoxCollider final : public Collider
{
  public:
    [[nodiscard]] Vector3 GetSize() const { return _size; }
    void SetSize(const Vector3& aSize);

    static void Reflect(TypeBuilder<BoxCollider>& aType);

  protected:
    [[nodiscard]] ShapeDesc LocalShape() const override { return ShapeDesc::Box(_size, _center); }

  private:
    Vector3 _size{1, 1, 1};
};
} // namespace Anvil
