/*
 * Works out where a virtual camera stands, where it looks and how it shakes. UpdateState starts
 * from the transform, damps it towards the targets, writes it back, and then adds noise to the
 * published state alone. Enabling registers the camera with VcamSystem and takes a new activation
 * order, which brains use to settle equal priorities. The _stateValid flag links the parts: while
 * it is false, the next update skips damping.
 */
#include "platform/vcam/VirtualCamera.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VcamSystem.h"

#include <cmath>

namespace Anvil
{
namespace
{
// Share of the remaining gap to close this frame so that 99% of it is gone after aDampTime seconds.
float VcamDampFraction(float aDampTime, float aDelta)
{
    // The negated tests also catch NaN. A damping time that is not positive snaps even in a frame
    // of zero length, because it is tested first.
    if (!(aDampTime > 0.f)) return 1.f;
    if (!(aDelta > 0.f)) return 0.f;
    constexpr float LnHundred = 4.605170186f;
    // The exponential makes the result independent of frame rate. With 1 second of damping and 0.1
    // second frames, each frame closes about 37% of the gap, and ten frames leave 0.63 to the
    // tenth power, or about 1%.
    return 1.f - std::exp(-LnHundred * aDelta / aDampTime);
}
} // namespace

VirtualCamera::~VirtualCamera()
{
    // Covers destruction without a preceding OnDisable, which would leave a dangling pointer in
    // the system's list.
    if (_registered) VcamSystem::Unregister(this);
}

void VirtualCamera::Awake()
{
    // A stream of noise per camera, from its identity rather than the game's random source.
    _noiseSeed = static_cast<std::uint32_t>(GetInstanceId() * 2654435761u);
}

void VirtualCamera::OnEnable()
{
    if (!_registered) VcamSystem::Register(this);
    _registered = true;
    _activationOrder = VcamSystem::NextActivationOrder();
    _stateValid = false;
}

void VirtualCamera::OnDisable()
{
    if (_registered) VcamSystem::Unregister(this);
    _registered = false;
}

void VirtualCamera::Prioritize()
{
    _activationOrder = VcamSystem::NextActivationOrder();
}

bool VirtualCamera::IsLive() const
{
    for (const CameraBrain* brain : VcamSystem::Brains())
        if (brain->ActiveVirtualCamera() == this) return true;
    return false;
}

const NoiseProfile* VirtualCamera::ActiveProfile()
{
    if (_noise.profile.IsSet()) return _noise.profile.Get();
    // A preset's profile is built on first use and again only when the preset changes, not every
    // frame.
    if (!_presetReady || _builtPreset != _noise.preset)
    {
        _presetProfile = _noise.preset == NoisePreset::Handheld ? NoiseProfile::Handheld()
                         : _noise.preset == NoisePreset::Shake  ? NoiseProfile::Shake()
                                                                : NoiseProfile();
        _builtPreset = _noise.preset;
        _presetReady = true;
    }
    return &_presetProfile;
}

void VirtualCamera::UpdateState(float aDelta)
{
    Transform& t = GetTransform();
    Vector3 position = t.GetPosition();
    Quaternion rotation = t.GetRotation();
    const Transform* follow = _follow.Get();
    const Transform* lookAt = _lookAt.Get();
    if (follow)
    {
        const Vector3 offset =
            _followSpace == FollowSpace::Target ? follow->GetRotation() * _followOffset : _followOffset;
        const Vector3 desired = follow->GetPosition() + offset;
        if (!_stateValid)
            position = desired;
        else
            for (int axis = 0; axis < 3; ++axis)
                position[axis] +=
                    (desired[axis] - position[axis]) * VcamDampFraction(_followDamping[axis], aDelta);
    }
    if (lookAt)
    {
        // Measured from the position just computed, so the aim allows for this frame's movement.
        const Vector3 towards = lookAt->GetPosition() + _lookAtOffset - position;
        // With the target at the camera's own position there is no direction to look in, so the
        // rotation is kept.
        if (glm::length(towards) > Math::Epsilon)
        {
            const Quaternion desired = Math::LookRotation(towards);
            rotation =
                _stateValid
                    ? glm::normalize(glm::slerp(rotation, desired, VcamDampFraction(_lookAtDamping, aDelta)))
                    : desired;
        }
    }
    // Must come before the noise: the next frame damps from this transform, and a shake stored in
    // it would build up.
    if (follow || lookAt) t.SetPositionAndRotation(position, rotation);

    _state.position = position;
    _state.rotation = rotation;
    _state.lens = _lens;
    // Scaling each step, not the total, lets the gain change without a jump: at time 10, doubling
    // the gain makes a 0.02 second step reach 10.04, not 20.04.
    if (aDelta > 0.f && std::isfinite(aDelta)) _noiseTime += double(aDelta) * double(_noise.frequencyGain);
    if (_noise.amplitudeGain != 0.f && std::isfinite(_noise.amplitudeGain))
        if (const NoiseProfile* profile = ActiveProfile())
        {
            Vector3 shift, angles;
            profile->Evaluate(_noiseTime, _noiseSeed, shift, angles);
            // The shift is in the camera's own axes, so the unshaken rotation turns it into world
            // axes.
            _state.position += rotation * (shift * _noise.amplitudeGain);
            _state.rotation = glm::normalize(rotation * Math::Euler(angles * _noise.amplitudeGain));
        }
    _stateValid = true;
}

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& aType)
{
    aType.Base<Component>()
        .Field("priority", &VirtualCamera::_priority)
        .Field("follow", &VirtualCamera::_follow)
        .Field("lookAt", &VirtualCamera::_lookAt)
        .Field("followOffset", &VirtualCamera::_followOffset)
        .Field("followSpace", &VirtualCamera::_followSpace)
        .Field("followDamping", &VirtualCamera::_followDamping)
        .Field("lookAtOffset", &VirtualCamera::_lookAtOffset)
        .Field("lookAtDamping", &VirtualCamera::_lookAtDamping)
        .Field("lens", &VirtualCamera::_lens)
        .Field("noise", &VirtualCamera::_noise);
}
} // namespace Anvil
