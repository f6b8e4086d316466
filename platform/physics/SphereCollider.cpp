/*
 * Sets a sphere's radius, storing it before ShapeChanged runs so that LocalShape already gives the
 * new size.
 */
#include "platform/physics/SphereCollider.h"

namespace Anvil
{
void SphereCollider::SetRadius(float aRadius)
{
    _radius = aRadius;
    ShapeChanged();
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& aType)
{
    aType.Base<Collider>()
        .Field("center", &SphereCollider::_center)
        .Field("radius", &SphereCollider::_radius);
}
} // namespace Anvil
