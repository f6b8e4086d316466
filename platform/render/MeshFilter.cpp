/*
 * Hands out the mesh to draw, building it from the primitive description on first request.
 * _ownsMesh tells whether the cached _mesh is a private copy or may be shared with other filters,
 * and replacing the mesh clears it.
 */
#include "platform/render/MeshFilter.h"

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

namespace Anvil
{
const std::shared_ptr<Mesh>& MeshFilter::GetSharedMesh() const
{
    if (!_mesh && _hasPrimitive)
    {
        std::string error;
        _mesh = Primitives::Shared(_primitive, &error);
        if (!_mesh)
        {
            Log::Warning("Render ► MeshFilter on '" + GetGameObject().GetName() + "': " + error);
            const_cast<MeshFilter*>(this)->_hasPrimitive = false; // report once
        }
    }
    return _mesh;
}

Mesh* MeshFilter::GetMesh()
{
    if (!_ownsMesh)
    {
        const auto& shared = GetSharedMesh();
        // Copying first keeps edits away from other filters that share the primitive's mesh; with
        // nothing to copy, an empty mesh named after the object is made.
        _mesh = shared ? std::make_shared<Mesh>(*shared) : std::make_shared<Mesh>(GetGameObject().GetName());
        _ownsMesh = true;
    }
    return _mesh.get();
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> aMesh)
{
    _mesh = std::move(aMesh);
    _hasPrimitive = false;
    _ownsMesh = false;
}

void MeshFilter::SetPrimitive(const PrimitiveDesc& aDesc)
{
    _primitive = aDesc;
    _hasPrimitive = true;
    _ownsMesh = false;
    _mesh.reset();
}

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& aType)
{
    aType.Base<Component>().Field("mesh", &MeshFilter::_primitive);
}
} // namespace Anvil
