/*
 * Resolves the mesh to draw, building it from the reflected primitive on first use unless one was
 * set directly.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

namespace Anvil
{
const std::shared_ptr<Mesh>& SkinnedMeshRenderer::GetSharedMesh() const
{
    if (!_mesh && _hasPrimitive)
    {
        std::string error;
        _mesh = Primitives::Shared(_primitive, &error);
        if (!_mesh)
        {
            Log::Warning("Render ► SkinnedMeshRenderer on '" + GetGameObject().GetName() + "': " + error);
            // Clearing the flag makes a failed primitive warn once, not on each call.
            const_cast<SkinnedMeshRenderer*>(this)->_hasPrimitive = false;
        }
    }
    return _mesh;
}

const Mesh* SkinnedMeshRenderer::GetRenderMesh() const
{
    return GetSharedMesh().get();
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> aMesh)
{
    _mesh = std::move(aMesh);
    // An explicit mesh wins for good; even null is not replaced by the primitive.
    _hasPrimitive = false;
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& aType)
{
    aType.Base<Renderer>().Field("mesh", &SkinnedMeshRenderer::_primitive);
}
} // namespace Anvil
