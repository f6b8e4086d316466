#pragma once
// KernTool: the centre punch.
//
// Each step is a mark on the piece with its zone (a trigger tagged
// "StepTrigger") and a short path down into the material. The punch arrives
// above the mark with its model (`kernModel`, a child of the follower) put
// off to one side at random, up to 0.2 either way on both axes, so the
// player aims anew for every step. The player drags the punch over the piece
// (the pointer's ray on the layer "WorkZone"); while the finger is down a
// pointer mark (`targetPointer`) shows where the tip would strike, straight
// below the model. Releasing while the punch is inside the mark's zone
// scores the step at once from the distance between the pointer mark and
// the zone's centre (within 0.02: perfect, 0.05: near, else off), and the
// punch strikes by itself: the "KernHit" animation, a plunge along the path
// from 0.2 s, a haptic pulse at 0.4 s (when the tip bites, leaving a punch
// mark `markPref` on the piece where the pointer was), and from 0.5 s the
// return (0.5 s),
// after which the step ends and the punch moves on. A release outside the
// zone scores nothing and leaves the pointer mark where it was.
//
// Input is taken while the touch stick is enabled and, while the follower
// is disabled, only in GamePlay. During a strike the model still follows a
// drag but cannot strike again; while the punch returns and glides to its
// next step input waits, so a step is scored and ended exactly once.
// Main thread only.
#include "platform/base/Math.h"
#include "platform/data/Prefab.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "tools/base/ToolBase.h"

#include <cstdint>

namespace Anvil
{
class Animator;
class AudioSource;
class PathCreator;
class Transform;
class VirtualCamera;
} // namespace Anvil

namespace Kiln
{
class PathFollower;
class TragetPointer;

class KernTool : public ToolBase
{
  public:
    static constexpr float PickRayLength = 10.f;
    static constexpr float DownRayLength = 20.f; // from the model to the piece below it
    static constexpr float PerfectDistance = 0.02f;
    static constexpr float NearDistance = 0.05f;
    static constexpr float MaxPlacement = 0.2f;
    static constexpr float EngageDelay = 0.01f;
    static constexpr float PlungeDelay = 0.2f;  // from the strike's start
    static constexpr float HapticDelay = 0.2f;  // after the plunge began
    static constexpr float RetractDelay = 0.5f; // from the strike's start
    static constexpr float PlungeSpeed = 5.f;
    static constexpr const char* HitState = "KernHit";

    Anvil::Ref<Anvil::PathCreator> path; // the current step's path
    Anvil::Ref<PathFollower> kernFollower;
    Anvil::Ref<Anvil::Transform> kernModel; // a child of the follower
    Anvil::Ref<Anvil::Transform> workZone;
    Anvil::Ref<Anvil::Animator> kernAnim; // with the state "KernHit"
    Anvil::Ref<Anvil::VirtualCamera> kernCam;
    Anvil::Ref<TragetPointer> targetPointer;
    Anvil::Ref<Anvil::AudioSource> sound; // the hammer's blow
    Anvil::Prefab markPref;               // the mark a strike leaves on the piece (may be absent)

    void Start() override;
    void InitializeTool(Anvil::PathCreator* aTargetPath) override;
    void UpdateToolPath() override;
    void UpdateToolPosition() override;
    // Raises OnToolActionEnded only: the step was scored on release.
    void ToolActionFinish() override;
    void ToolActionStart() override;
    void CheckArrow(Anvil::Transform& aOther) override;

    void Engage();
    void UpdateWorkZonePozition();
    void ToolEndCallBack();
    void MoveIn();
    void Retract();

    // The indicator's colour for the pointer mark aDistance from the zone's centre.
    [[nodiscard]] static int ColorForDistance(float aDistance);
    // Input may be taken now (stick enabled; GamePlay while the follower is off).
    [[nodiscard]] bool TakesInput() const;
    // The punch returns from a strike or glides to its next step; input waits.
    [[nodiscard]] bool IsPositioning() const { return _positioning; }

    static void Reflect(Anvil::TypeBuilder<KernTool>& aType);

  protected:
    void OnToolUpdate() override;

  private:
    std::uint32_t mask = 0;
    Anvil::Vector3 initialMousePos{0.f, 0.f, 0.f};
    bool _positioning = false;
    // Where the pointer mark was last put (on the piece), and what it lay on.
    Anvil::Vector3 _aimPoint{0.f, 0.f, 0.f};
    Anvil::Ref<Anvil::Transform> _aimOn;
    Anvil::Vector3 _strikePoint{0.f, 0.f, 0.f};
    Anvil::Ref<Anvil::Transform> _strikeOn;

    void LeaveMark();
};
} // namespace Kiln
