#pragma once
#include "platform/physics/Collider.h"

namespace Anvil
{
// A capsule around Center along one local axis (Direction: 0 X, 1 Y, 2 Z);
// Height runs end to end, caps included.
class CapsuleCollider final : public Collider
{
  public:
    [[nodiscard]] float GetRadius() const { return _radius; }
    void SetRadius(float aRadius);
    [[nodiscard]] float GetHeight() const { return _height; }
    void SetHeight(float aHeight);
    [[nodiscard]] int GetDirection() const { return _direction; }
    void SetDirection(int aDirection);

    static void Reflect(TypeBuilder<CapsuleCollider>& aType);

  protected:
    [[nodiscard]] ShapeDesc LocalShape() const override
    {
        return ShapeDesc::Capsule(_radius, _height, _direction, _center);
    }

  private:
    float _radius = 0.5f;
    float _height = 2.f;
    int _direction = 1;
};
} // namespace Anvil
