#pragma once
// CameraBrain: sits on the real camera and shows the scene through the live
// virtual camera.
//
// Every frame, after the virtual cameras have updated (the LateUpdate
// stage), the brain takes the enabled virtual camera of highest priority
// (ties: the most recently enabled or prioritised) as its live camera. When
// that changes it blends from what it showed to the new camera with the
// definition for the pair (`customBlends` by object name, else
// `defaultBlend`); a Cut definition, the first camera it ever shows and a
// change after ForceCut() switch at once. A change in the middle of a blend
// blends on from the picture of that moment; going back to the camera a
// blend was leaving takes only as long as the blend had run. Blends count
// scaled time unless `ignoreTimeScale`. The result goes to the Camera
// component on the same object: position, rotation, field of view and clip
// planes. With no virtual camera enabled the camera is left where it is.
//
// Events: EventCameraActivated(incoming, outgoing) on every change of the
// live camera (outgoing may be null); EventBlendFinished(camera) once the
// live camera is fully in charge: at the end of a blend, or at once after a
// cut. Handlers may change priorities or cameras; the brain acts on that the
// next frame. Main thread only.
#include "platform/base/Event.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/vcam/CameraBlend.h"
#include "platform/vcam/CameraState.h"

#include <vector>

namespace Anvil
{
class Camera;
class VirtualCamera;

class CameraBrain : public Component
{
  public:
    ~CameraBrain() override;

    // The live virtual camera (the incoming one during a blend), or null.
    [[nodiscard]] VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }
    [[nodiscard]] bool IsBlending() const { return _blending; }
    // Seconds into the running blend and its length (both 0 when not blending).
    [[nodiscard]] float BlendElapsed() const { return _blending ? _elapsed : 0.f; }
    [[nodiscard]] float BlendDuration() const { return _blending ? _blend.time : 0.f; }
    // What the brain last gave the camera.
    [[nodiscard]] const CameraState& Output() const { return _output; }
    [[nodiscard]] bool HasOutput() const { return _hasOutput; }

    [[nodiscard]] const CameraBlendDefinition& GetDefaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(const CameraBlendDefinition& aBlend) { _defaultBlend = aBlend; }
    [[nodiscard]] const std::vector<CameraBlendOverride>& GetCustomBlends() const { return _customBlends; }
    void SetCustomBlends(std::vector<CameraBlendOverride> aBlends) { _customBlends = std::move(aBlends); }
    [[nodiscard]] bool GetIgnoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool aIgnore) { _ignoreTimeScale = aIgnore; }
    // The next change of camera is a cut; a blend running now ends at once.
    void ForceCut() { _forceCut = true; }

    // The enabled virtual camera a brain would make live now, or null.
    [[nodiscard]] static VirtualCamera* ChooseCamera();

    // One frame: choose, blend, drive the camera. The vcam system calls it after the cameras update.
    void UpdateBrain(float aScaledDelta, float aUnscaledDelta);

    Event<VirtualCamera*, VirtualCamera*> EventCameraActivated;
    Event<VirtualCamera*> EventBlendFinished;

    [[nodiscard]] bool Ticks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<CameraBrain>& aType);

  private:
    void Activate(VirtualCamera* aIncoming);
    void ApplyToCamera();

    CameraBlendDefinition _defaultBlend;
    std::vector<CameraBlendOverride> _customBlends;
    bool _ignoreTimeScale = false;

    Ref<VirtualCamera> _active;
    Ref<VirtualCamera> _from;  // the outgoing camera while it is still blended live
    CameraState _fromSnapshot; // the outgoing picture when there is no camera to follow
    CameraBlendDefinition _blend;
    float _elapsed = 0.f;
    bool _blending = false;
    bool _forceCut = false;
    bool _finishPending = false;
    bool _registered = false;
    bool _warnedNoCamera = false;
    Ref<Camera> _camera; // looked up again only when it is gone
    CameraState _output;
    bool _hasOutput = false;
};
} // namespace Anvil
