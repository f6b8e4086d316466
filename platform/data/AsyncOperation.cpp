/*
 * Ends an operation at most once: whichever of Complete and Fail runs first wins, and sets its
 * results before raising the event.
 */
#include "platform/data/AsyncOperation.h"

#include "platform/scene/SceneManager.h"

namespace Anvil
{
Scene* AsyncOperation::GetScene() const
{
    Scene* s = _sceneHandle ? SceneManager::GetSceneByHandle(_sceneHandle) : nullptr;
    return s && s->IsLoaded() ? s : nullptr;
}

void AsyncOperation::Complete()
{
    if (_done) return;
    _done = true;
    _progress = 1.f;
    EventCompleted.Raise(*this);
}

// Leaves progress where it stopped, unlike Complete.
void AsyncOperation::Fail(std::string aError)
{
    if (_done) return;
    _failed = true;
    _error = std::move(aError);
    _done = true;
    EventCompleted.Raise(*this);
}
} // namespace Anvil
