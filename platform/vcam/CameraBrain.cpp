/*
 * Drives the real camera from the virtual camera that currently wins. Each UpdateBrain chooses a
 * camera, lets Activate set up a cut or a blend when the choice changed, advances the blend, and
 * writes the result to the transform and the Camera. The last output is kept as the starting
 * picture for blends that have no outgoing camera to follow.
 */
#include "platform/vcam/CameraBrain.h"

#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/vcam/VcamSystem.h"
#include "platform/vcam/VirtualCamera.h"

namespace Anvil
{
CameraBrain::~CameraBrain()
{
    // Covers destruction without a preceding OnDisable, so the system does not keep a dangling
    // pointer.
    if (_registered) VcamSystem::Unregister(this);
}

void CameraBrain::OnEnable()
{
    if (!_registered) VcamSystem::Register(this);
    _registered = true;
}

void CameraBrain::OnDisable()
{
    if (_registered) VcamSystem::Unregister(this);
    _registered = false;
}

VirtualCamera* CameraBrain::ChooseCamera()
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : VcamSystem::Cameras())
    {
        if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
        // On equal priority the higher activation order wins: of (10, order 3), (10, order 5) and
        // (5, order 9) the second is chosen.
        if (!best || c->GetPriority() > best->GetPriority() ||
            (c->GetPriority() == best->GetPriority() && c->ActivationOrder() > best->ActivationOrder()))
            best = c;
    }
    return best;
}

void CameraBrain::Activate(VirtualCamera* aIncoming)
{
    VirtualCamera* outgoing = _active.Get();
    const CameraBlendDefinition& definition = FindBlend(
        _customBlends, _defaultBlend, outgoing ? std::string_view(outgoing->GetGameObject().GetName()) : "",
        aIncoming->GetGameObject().GetName());
    // Both values are taken before the code below resets _from and _elapsed.
    const bool goingBack = _blending && _from.Get() == aIncoming;
    const float spent = _elapsed;
    if (!_hasOutput || _forceCut || definition.IsCut())
    {
        _blending = false;
        _from.Reset();
    }
    else
    {
        // A copy, so that changing the custom blends later does not disturb the running blend.
        _blend = definition;
        if (_blending)
        {
            // Interrupted: blend on from the picture of this moment; straight back takes only the time spent.
            _fromSnapshot = _output;
            _from.Reset();
            // A 2 s blend reversed after 0.5 s takes 0.5 s back. _from is empty from here on, so
            // reversing again runs the full time.
            if (goingBack) _blend.time = spent;
        }
        else if (outgoing)
        {
            _from = outgoing;
            _fromSnapshot = outgoing->State();
        }
        else
            _fromSnapshot = _output;
        _elapsed = 0.f;
        // Reversing after 0 s leaves no time to blend, which counts as a cut and avoids dividing
        // by zero in UpdateBrain.
        _blending = !_blend.IsCut();
    }
    _forceCut = false;
    _active = aIncoming;
    _finishPending = !_blending;
    EventCameraActivated.Raise(aIncoming, outgoing);
}

void CameraBrain::UpdateBrain(float aScaledDelta, float aUnscaledDelta)
{
    VirtualCamera* best = ChooseCamera();
    if (best && best != _active.Get())
        Activate(best);
    else if (!best)
    {
        // _hasOutput stays set, so the next camera blends in from the last picture.
        _active.Reset();
        _blending = false;
        _from.Reset();
        return;
    }
    // Activate clears _forceCut, so this is reached when the camera did not change; with no blend
    // running the flag waits for the next change.
    if (_forceCut && _blending)
    {
        _blending = false;
        _from.Reset();
        _finishPending = true;
        _forceCut = false;
    }
    if (_blending)
    {
        const float dt = _ignoreTimeScale ? aUnscaledDelta : aScaledDelta;
        if (dt > 0.f && std::isfinite(dt)) _elapsed += dt;
        // Summed frame times fall a hair short of a whole blend; do not make that an extra frame.
        if (_elapsed + 1e-5f >= _blend.time)
        {
            _blending = false;
            _from.Reset();
            _finishPending = true;
        }
    }
    // Read again because handlers of EventCameraActivated may have run since the choice.
    VirtualCamera* live = _active.Get();
    if (!live) return;
    if (_blending)
    {
        // Follows the outgoing camera while it exists; once it is gone, its last state serves on.
        if (const VirtualCamera* from = _from.Get()) _fromSnapshot = from->State();
        _output = CameraState::Lerp(_fromSnapshot, live->State(), _blend.Weight(_elapsed / _blend.time));
    }
    else
        _output = live->State();
    _hasOutput = true;
    ApplyToCamera();
    if (_finishPending)
    {
        // Cleared before raising, and raised after the camera was driven, so handlers see the
        // finished picture.
        _finishPending = false;
        EventBlendFinished.Raise(live);
    }
}

void CameraBrain::ApplyToCamera()
{
    if (!_camera) _camera = GetGameObject().GetComponent<Camera>();
    Camera* camera = _camera.Get();
    if (!camera)
    {
        if (!_warnedNoCamera)
            Log::Warning("Vcam ► CameraBrain on '" + GetGameObject().GetName() + "' has no Camera to drive");
        _warnedNoCamera = true;
        return;
    }
    GetTransform().SetPositionAndRotation(_output.position, _output.rotation);
    camera->SetFieldOfView(_output.lens.fieldOfView);
    camera->SetNearClipPlane(_output.lens.nearClipPlane);
    camera->SetFarClipPlane(_output.lens.farClipPlane);
}

void CameraBrain::Reflect(TypeBuilder<CameraBrain>& aType)
{
    aType.Base<Component>()
        .Field("defaultBlend", &CameraBrain::_defaultBlend)
        .Field("customBlends", &CameraBrain::_customBlends)
        .Field("ignoreTimeScale", &CameraBrain::_ignoreTimeScale);
}
} // namespace Anvil
