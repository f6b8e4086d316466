/*
 * Holds a mesh shape that is either set directly or fetched from a shared provider on enabling.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/base/Log.h"
#include "platform/scene/Transform.h"

namespace Anvil
{
namespace
{
MeshCollider::MeshProvider& Provider()
{
    // A local static is built on first use, so a provider can be set even during static
    // initialisation.
    static MeshCollider::MeshProvider provider;
    return provider;
}
} // namespace

void MeshCollider::SetMeshProvider(MeshProvider aProvider)
{
    Provider() = std::move(aProvider);
}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> aMesh)
{
    _mesh = std::move(aMesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool aConvex)
{
    if (_convex == aConvex) return;
    _convex = aConvex;
    ShapeChanged();
}

void MeshCollider::OnEnable()
{
    // A mesh already set wins over the provider. The lookup comes before the base call, which adds
    // the collider to physics.
    if (!_mesh && Provider()) _mesh = Provider()(*this);
    if (!_mesh)
        Log::Warning("MeshCollider on '" + GetTransform().GetPath() +
                         "' has no mesh; it collides with nothing",
                     "Physics");
    Collider::OnEnable();
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& aType)
{
    aType.Base<Collider>().Field("convex", &MeshCollider::_convex);
}
} // namespace Anvil
