/*
 * Applies a list of draw queues to the material slots of this object's renderer. The list is
 * applied on waking and again whenever SetRenderQueues overwrites it.
 */
#include "tools/effects/SetRenderQueue.h"

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Kiln
{
void SetRenderQueue::Awake()
{
    SetMatRenderQueue();
}

void SetRenderQueue::SetRenderQueues(int aValue)
{
    // Filling keeps the number of entries, so this never reaches more slots than the list already
    // covered.
    std::fill(m_queues.begin(), m_queues.end(), aValue);
    SetMatRenderQueue();
}

void SetRenderQueue::SetMatRenderQueue()
{
    auto* renderer = GetGameObject().GetComponent<Anvil::Renderer>();
    if (!renderer) return;
    const std::vector<Anvil::Material*> materials = renderer->GetMaterials();
    // The shorter list sets the end: with three materials and one entry, only slot 0 changes.
    for (std::size_t i = 0; i < materials.size() && i < m_queues.size(); ++i)
        materials[i]->SetRenderQueue(m_queues[i]);
}

void SetRenderQueue::Reflect(Anvil::TypeBuilder<SetRenderQueue>& aType)
{
    aType.Base<Anvil::Component>().Field("m_queues", &SetRenderQueue::m_queues);
}
} // namespace Kiln
