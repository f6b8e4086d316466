#pragma once
// LoomPoolable: the component on every pooled copy. It knows its pool and
// gives itself back (ReturnToPool); the one-shot callbacks and the events
// tell the copy's other components when it is taken out and put back.
#include "platform/base/Event.h"
#include "platform/scene/Component.h"

#include <functional>

namespace Loom
{
class LoomPoolContainer;

class LoomPoolable : public Anvil::Component
{
  public:
    using PoolableDelegate = Anvil::Event<>;
    using PoolableCallback = std::function<void()>;

    PoolableDelegate EventExtractedFromPool;
    PoolableDelegate EventPlacedToPool;
    // Raised after a copy that was handed out came back through ReturnToPool.
    PoolableDelegate EventReturnedToPool;

    [[nodiscard]] LoomPoolContainer* Pool() const { return _pool; }
    void SetPool(LoomPoolContainer* aPool) { _pool = aPool; }
    [[nodiscard]] bool IsInPool() const { return _isInPool; }

    // Back into its pool; a copy that belongs to none is reported and left as it is.
    LoomPoolable& ReturnToPool();
    // One-shot callbacks, each replacing an earlier one and cleared once called.
    LoomPoolable& OnExtracted(PoolableCallback aCallback);
    LoomPoolable& OnReturned(PoolableCallback aCallback);

    // Called by the container.
    void ExtractedFromPool();
    void ReturnedToPool();

    void OnDestroy() override { _pool = nullptr; }
    [[nodiscard]] bool Ticks() const override { return false; }

  private:
    PoolableCallback _extractedCallback;
    PoolableCallback _returnedCallback;
    LoomPoolContainer* _pool = nullptr;
    bool _isInPool = false;
};
} // namespace Loom
