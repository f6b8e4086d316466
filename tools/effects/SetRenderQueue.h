#pragma once
// SetRenderQueue: the draw order of the materials of the renderer on the
// same object, one queue per material slot (the baked pencil and saw lines
// use 2503, drawn after the opaque world). Applied when the component wakes
// and on SetMatRenderQueue(); entries beyond the renderer's materials, and
// materials beyond the entries, are left alone.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Kiln
{
class SetRenderQueue : public Anvil::Component
{
  public:
    // Every entry becomes aValue, then they are applied.
    void SetRenderQueues(int aValue);
    void SetMatRenderQueue();
    [[nodiscard]] const std::vector<int>& Queues() const { return m_queues; }

    [[nodiscard]] bool Ticks() const override { return false; }
    void Awake() override;
    static void Reflect(Anvil::TypeBuilder<SetRenderQueue>& aType);

  protected:
    std::vector<int> m_queues{3000};
};
} // namespace Kiln
