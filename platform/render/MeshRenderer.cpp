#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"

namespace Anvil
{
const Mesh* MeshRenderer::GetRenderMesh() const
{
    // The filter is looked up once and again only if it dies.
    if (!_filter || !_filterWatch.Alive())
    {
        _filter = GetGameObject().GetComponent<MeshFilter>();
        _filterWatch = _filter ? _filter->Watch() : LifeWatch{};
    }
    return _filter ? _filter->GetSharedMesh().get() : nullptr;
}
} // namespace Anvil
