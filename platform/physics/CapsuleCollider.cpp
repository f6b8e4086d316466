/*
 * Stores the capsule's dimensions and axis as given, and has the base class reapply the shape
 * after each change.
 */
#include "platform/physics/CapsuleCollider.h"

namespace Anvil
{
void CapsuleCollider::SetRadius(float aRadius)
{
    _radius = aRadius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float aHeight)
{
    _height = aHeight;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int aDirection)
{
    _direction = aDirection;
    ShapeChanged();
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& aType)
{
    // The centre is listed here because the base registers only its trigger flag.
    aType.Base<Collider>()
        .Field("center", &CapsuleCollider::_center)
        .Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction);
}
} // namespace Anvil
