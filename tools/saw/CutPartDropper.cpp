/*
 * Lets a cut part fall under physics and then freezes it. DropPart hands the part to the work
 * object and starts the body, and Update watches it until it lies still, runs out of time or falls
 * too far. _state steers this: only a Falling part is watched.
 */
#include "tools/saw/CutPartDropper.h"

#include "core/log/L.h"
#include "gameplay/workobjects/WorkObjectController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <vector>

namespace Kiln
{
using namespace Anvil;

Transform* CutPartDropper::WorkObjectAbove() const
{
    WorkObjectController* workObject = GetGameObject().GetComponentInParent<WorkObjectController>();
    return workObject ? &workObject->GetTransform() : nullptr;
}

void CutPartDropper::DropPart()
{
    if (IsDropped()) return;
    Transform& self = GetTransform();
    // The children are walked in a copy, since each DropPart can reparent its part and change the
    // real list. A child that is itself composite drops its own parts the same way.
    if (isComposite)
        for (Transform* child : std::vector<Transform*>(self.Children()))
            if (auto* part = child->GetGameObject().GetComponent<CutPartDropper>()) part->DropPart();
    if (Transform* workObject = WorkObjectAbove()) self.SetParent(workObject, true);
    _state = State::Falling;
    _fallTime = 0.f;
    _stillTime = 0.f;
    // Update measures the fall from this height, not from the world's zero.
    _dropHeight = self.GetPosition().y;
    Rigidbody* body = GetGameObject().GetComponent<Rigidbody>();
    if (Loom::L::Assert(body == nullptr, "CutPartDropper on \"" + GetGameObject().GetName() +
                                             "\" has no Rigidbody; the part stays where it is"))
    {
        // Resting makes Update skip the part, which has no body to move it.
        _state = State::Resting;
        return;
    }
    body->SetKinematic(false);
    body->AddTorque(Vector3(0, 0, 1) * SpinImpulse, ForceMode::Impulse);
    // While its collider is a trigger, the part passes through other bodies; after SolidDelay it
    // can land on them.
    Invoke([this] { SetTriggerOff(); }, SolidDelay);
}

void CutPartDropper::SetTriggerOff()
{
    if (auto* collider = GetGameObject().GetComponent<Collider>()) collider->SetTrigger(false);
}

void CutPartDropper::Rest()
{
    _state = State::Resting;
    if (auto* body = GetGameObject().GetComponent<Rigidbody>()) body->SetKinematic(true);
}

void CutPartDropper::Update()
{
    if (_state != State::Falling) return;
    const Rigidbody* body = GetGameObject().GetComponent<Rigidbody>();
    if (!body) return;
    const float dt = Time::DeltaTime();
    _fallTime += dt;
    if (GetTransform().GetPosition().y < _dropHeight - FallLimit)
    {
        Loom::L::Warning("CutPartDropper: \"" + GetGameObject().GetName() +
                         "\" fell out of the world (nothing under it); it is put away");
        Rest();
        // Set after Rest, which would otherwise overwrite Lost with Resting.
        _state = State::Lost;
        GetGameObject().SetActive(false);
        return;
    }
    const bool still =
        glm::length(body->GetVelocity()) < RestSpeed && glm::length(body->GetAngularVelocity()) < RestSpin;
    // One moving frame sets the time back to 0, so a part slow for an instant, as at the top of a
    // bounce, is not frozen in the air.
    _stillTime = still ? _stillTime + dt : 0.f;
    // MaxFallTime also stops a part that keeps rocking or sliding and never counts as still.
    if (_stillTime >= RestTime || _fallTime >= MaxFallTime) Rest();
}

void CutPartDropper::Reflect(TypeBuilder<CutPartDropper>& aType)
{
    aType.Base<Component>().Field("isComposite", &CutPartDropper::isComposite);
}
} // namespace Kiln
