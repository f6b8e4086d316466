/*
 * Moves a pooled copy between its two states, handed out and in the pool. ReturnToPool only asks
 * the container to take the copy; _isInPool changes in ExtractedFromPool and ReturnedToPool, which
 * then run the one-shot callback, raise the event and switch the object on or off, in that order.
 */
#include "core/pools/LoomPoolable.h"

#include "core/log/L.h"
#include "core/pools/LoomPoolContainer.h"
#include "platform/scene/GameObject.h"

namespace Loom
{
LoomPoolable& LoomPoolable::ReturnToPool()
{
    if (!_pool)
    {
        L::Editor::Warning("Object `" + GetGameObject().GetName() +
                               "` is not polled and trying to returning to the pool.",
                           this);
        return *this;
    }
    // Remembered before Add, so the event is raised only if this call brought the copy in;
    // returning one already in the pool raises nothing.
    const bool wasOut = !_isInPool;
    _pool->Add(this);
    if (wasOut && _isInPool) EventReturnedToPool.Raise();
    return *this;
}

LoomPoolable& LoomPoolable::OnExtracted(PoolableCallback aCallback)
{
    _extractedCallback = std::move(aCallback);
    return *this;
}

LoomPoolable& LoomPoolable::OnReturned(PoolableCallback aCallback)
{
    _returnedCallback = std::move(aCallback);
    return *this;
}

void LoomPoolable::ExtractedFromPool()
{
    _isInPool = false;
    // Taken out before the call, so the callback may register the next one.
    if (PoolableCallback callback = std::move(_extractedCallback))
    {
        _extractedCallback = nullptr;
        callback();
    }
    EventExtractedFromPool.Raise();
    GetGameObject().SetActive(true);
}

void LoomPoolable::ReturnedToPool()
{
    _isInPool = true;
    if (PoolableCallback callback = std::move(_returnedCallback))
    {
        _returnedCallback = nullptr;
        callback();
    }
    EventPlacedToPool.Raise();
    GetGameObject().SetActive(false);
}
} // namespace Loom
