/*
 * Connects a component's own state to the scene manager and the routine scheduler: enabling
 * becomes an activation call, and timed work is registered with the component as owner and its
 * life watch.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace Anvil
{
Component::Component() : Object("") {}

Component::~Component() = default;

Transform& Component::GetTransform() const
{
    return _gameObject->GetTransform();
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && IsAlive() && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool aEnabled)
{
    if (_enabled == aEnabled) return;
    _enabled = aEnabled;
    // The flag is already stored, so a change made on an inactive object is kept although no
    // activation call follows. While activation is deferred, a component that has already awoken
    // still goes on.
    if (!IsAlive() || !_gameObject->ActiveInHierarchy() || (SceneManager::ActivationDeferred() && !_awoken))
        return;
    if (aEnabled)
        SceneManager::Activate(*this);
    else
        SceneManager::Deactivate(*this);
}

RoutineId Component::StartRoutine(Routine aRoutine)
{
    // A dead component gets id 0 and the routine is dropped unstarted.
    if (!IsAlive()) return 0;
    return Routines::Start(std::move(aRoutine), this, Watch());
}

InvokeId Component::Invoke(std::function<void()> aFn, float aDelay)
{
    return Routines::Invoke(std::move(aFn), aDelay, this, Watch());
}

InvokeId Component::InvokeRepeating(std::function<void()> aFn, float aDelay, float aRate)
{
    return Routines::InvokeRepeating(std::move(aFn), aDelay, aRate, this, Watch());
}

void Component::DestroyRequested()
{
    if (dynamic_cast<Transform*>(this))
    {
        // A transform goes only with its object.
        return;
    }
    SceneManager::QueueDestroy(*this);
}
} // namespace Anvil
