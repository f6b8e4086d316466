/*
 * Stores the box's size and has the base class apply each change to the physics shape.
 */
#include "platform/physics/BoxCollider.h"

namespace Anvil
{
void BoxCollider::SetSize(const Vector3& aSize)
{
    _size = aSize;
    ShapeChanged();
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& aType)
{
    aType.Base<Collider>().Field("center", &BoxCollider::_center).Field("size", &BoxCollider::_size);
}
} // namespace Anvil
