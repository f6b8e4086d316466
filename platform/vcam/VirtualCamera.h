#pragma once
// VirtualCamera: one way of looking at the scene that a CameraBrain can make
// live on the real camera.
//
// Each frame (the LateUpdate stage, after tweens and LateUpdate have moved
// the targets) an enabled virtual camera works out its state in three stages:
//  - body: with a `follow` target it moves to the target's position plus
//    `followOffset` (in world axes, or the target's own axes with
//    `followSpace` Target), each world axis easing in over `followDamping`
//    seconds; without one it stays where its transform is;
//  - aim: with a `lookAt` target it turns to look at the target's position
//    plus `lookAtOffset`, easing over `lookAtDamping` seconds; without one it
//    keeps its transform's rotation;
//  - noise: the noise stage (NoiseSettings) shakes the result; the shake is
//    not written back to the transform.
// Body and aim are written to the camera's own transform, as a designer would
// see it move. The lens (field of view, clip planes) goes to the real camera
// with the placement. Damping starts afresh (the camera snaps to its targets)
// when the camera is enabled and after Snap().
//
// Priority decides which camera a brain makes live: the highest, and among
// equals the one most recently enabled (or Prioritize()d). Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/vcam/CameraState.h"
#include "platform/vcam/NoiseProfile.h"

#include <cstdint>

namespace Anvil
{
class Transform;

enum class FollowSpace
{
    World,  // the offset is in world axes
    Target, // the offset turns with the follow target
};

class VirtualCamera : public Component
{
  public:
    ~VirtualCamera() override;

    [[nodiscard]] int GetPriority() const { return _priority; }
    void SetPriority(int aPriority) { _priority = aPriority; }
    // Wins ties of priority from now on, as if just enabled.
    void Prioritize();
    [[nodiscard]] long long ActivationOrder() const { return _activationOrder; }

    [[nodiscard]] Transform* GetFollow() const { return _follow.Get(); }
    void SetFollow(Transform* aTarget) { _follow = aTarget; }
    [[nodiscard]] Transform* GetLookAt() const { return _lookAt.Get(); }
    void SetLookAt(Transform* aTarget) { _lookAt = aTarget; }
    [[nodiscard]] Vector3 GetFollowOffset() const { return _followOffset; }
    void SetFollowOffset(const Vector3& aOffset) { _followOffset = aOffset; }
    [[nodiscard]] FollowSpace GetFollowSpace() const { return _followSpace; }
    void SetFollowSpace(FollowSpace aSpace) { _followSpace = aSpace; }
    [[nodiscard]] Vector3 GetFollowDamping() const { return _followDamping; }
    void SetFollowDamping(const Vector3& aSeconds) { _followDamping = aSeconds; }
    [[nodiscard]] Vector3 GetLookAtOffset() const { return _lookAtOffset; }
    void SetLookAtOffset(const Vector3& aOffset) { _lookAtOffset = aOffset; }
    [[nodiscard]] float GetLookAtDamping() const { return _lookAtDamping; }
    void SetLookAtDamping(float aSeconds) { _lookAtDamping = aSeconds; }

    [[nodiscard]] LensSettings& Lens() { return _lens; }
    [[nodiscard]] const LensSettings& Lens() const { return _lens; }
    // The noise stage; set its amplitudeGain to shake the camera.
    [[nodiscard]] NoiseSettings& Noise() { return _noise; }
    [[nodiscard]] const NoiseSettings& Noise() const { return _noise; }

    // The state worked out by the last update (noise included).
    [[nodiscard]] const CameraState& State() const { return _state; }
    // True while a brain shows this camera, alone or as the incoming side of a blend.
    [[nodiscard]] bool IsLive() const;
    // The next update goes straight to the targets, without damping.
    void Snap() { _stateValid = false; }

    // Works out this frame's state; the vcam system calls it once a frame for every enabled camera.
    void UpdateState(float aDelta);

    [[nodiscard]] bool Ticks() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<VirtualCamera>& aType);

  private:
    [[nodiscard]] const NoiseProfile* ActiveProfile();

    int _priority = 10;
    Ref<Transform> _follow;
    Ref<Transform> _lookAt;
    Vector3 _followOffset{0.f, 0.f, -10.f};
    FollowSpace _followSpace = FollowSpace::World;
    Vector3 _followDamping{1.f, 1.f, 1.f};
    Vector3 _lookAtOffset{0.f};
    float _lookAtDamping = 0.5f;
    LensSettings _lens;
    NoiseSettings _noise;

    CameraState _state;
    bool _stateValid = false;
    bool _registered = false;
    long long _activationOrder = 0;
    double _noiseTime = 0.0;
    std::uint32_t _noiseSeed = 0;
    bool _presetReady = false;
    NoisePreset _builtPreset = NoisePreset::None;
    NoiseProfile _presetProfile;
};
} // namespace Anvil
