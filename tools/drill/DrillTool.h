#pragma once
// DrillTool: the drill.
//
// Each step is a short path down into the piece with the hole's zone (a
// trigger tagged "StepTrigger") at its depth. Holding a finger down drives
// the bit along the path at 0.1 units a second, with a camera shake. Letting
// go while the bit is inside the zone scores the step from the bit's
// sideways offset at that moment (the indicator's right axis: within 0.02
// of the zone's centre perfect, 0.04 near, else off); the drill then glides
// back to the path's start in 0.5 s, the step ends and the drill moves on.
// Letting go before the zone backs the bit out at 0.05 units a second until
// it stops at the start; pressing again drives it in again. Every press
// raises OnToolActionStarted twice (at once and from ToolActionStart).
// DrillEffects on the bit throws the chips and sparks and leaves the hole.
//
// Input is taken while the touch stick is enabled and, while the follower is
// disabled, only in GamePlay; it waits while the drill returns from a
// finished hole and glides to its next step, so a step ends exactly once.
// Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "tools/base/ToolBase.h"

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

class DrillTool : public ToolBase
{
  public:
    static constexpr float DrillSpeed = 0.1f;
    static constexpr float BackOutSpeed = -0.05f;
    static constexpr float PerfectOffset = 0.02f;
    static constexpr float NearOffset = 0.04f;
    static constexpr float StartDelay = 0.01f;
    static constexpr float ShakeTime = 10.f;
    static constexpr float ShakePower = 0.1f;

    Anvil::Ref<PathFollower> drillFollower;
    Anvil::Ref<Anvil::PathCreator> path; // the current step's path
    Anvil::Ref<Anvil::VirtualCamera> drillCam;
    Anvil::Ref<Anvil::AudioSource> sound; // the motor while the trigger is held
    Anvil::Ref<Anvil::Animator> spin;     // the chuck and bit turning, run while held

    void Start() override;
    void InitializeTool(Anvil::PathCreator* aTargetPath) override;
    void UpdateToolPosition() override;
    void UpdateToolPath() override;
    // Clears the zone and raises OnToolActionEnded: the step was scored on release.
    void ToolActionFinish() override;
    void CheckArrow(Anvil::Transform& aOther) override;
    void ToolEndCallBack();

    // The indicator's colour for the bit aOffset beside the zone's centre.
    [[nodiscard]] static int ColorForOffset(float aOffset);
    [[nodiscard]] bool TakesInput() const;
    [[nodiscard]] bool IsPositioning() const { return _positioning; }

    static void Reflect(Anvil::TypeBuilder<DrillTool>& aType);

  protected:
    void OnToolUpdate() override;

  private:
    bool _positioning = false;
};
} // namespace Kiln
