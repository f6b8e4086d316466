#pragma once
// JigSawTool: the jigsaw for curved cuts.
//
// Each step is a curved path on the piece. While the player holds a finger
// down the jigsaw advances along the path (the follower runs at
// `moveSpeed`); the blade (`sawModel`) drifts round its local y axis by a
// steadily swelling amount (up to 40 degrees a second) and the player steers
// it back with the touch stick (`angleSpeed` degrees a second at full
// deflection). Once a frame while held, CheckArrow compares the blade's
// cutting direction (`arrow`'s right axis) with the cut's (`line`'s
// forward): aligned (dot >= 0.98) the indicator is green, the aligned time
// counts and the jigsaw gains speed (0.01 units/s every second); otherwise
// it drops back to 0.1 and shows yellow (dot >= 0.95) or red. Releasing
// stops it where it is; pressing again resumes. Reaching the end of the path
// while held ends the step, rated by the share of time spent aligned:
// 3 stars from 70 %, 2 from 50 %, else 1 (sent to the score manager instead
// of the perfect count). The cut line is drawn along the path and baked on
// the piece at the end of each step.
//
// Input is taken only while the touch stick is enabled, the game is in
// GamePlay and the jigsaw is not gliding to its next step. An engaged
// jigsaw whose input is shut off (settings open, stars screen) halts and
// stops shaking until input is back, instead of cutting on by itself. The
// gained speed is held at MaxMoveSpeed, the blade's angle is kept within
// (-180, 180] and a steering input or tuning value that is not a number
// counts as none, so neither can run away. The jigsaw never uses the step
// zones. Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "tools/base/ToolBase.h"

namespace Anvil
{
class Animator;
class AudioSource;
class GameObject;
class PathCreator;
class Transform;
class VirtualCamera;
} // namespace Anvil

namespace Kiln
{
class PathFollower;
class TrailController;

class JigSawTool : public ToolBase
{
  public:
    static constexpr float AlignedDot = 0.98f; // at least: aligned, green
    static constexpr float NearDot = 0.95f;    // at least: near, yellow
    static constexpr float BaseMoveSpeed = 0.1f;
    static constexpr float SpeedGain = 0.01f;  // units per second, per second aligned
    static constexpr float MaxMoveSpeed = 1.f; // the gained speed stops growing here
    static constexpr float DriftRate = 2.f;    // drift = DriftRate x PingPong(..., DriftSwing)
    static constexpr float DriftSwing = 20.f;  // so at most 40 degrees a second
    static constexpr float TrailDelay = 0.1f;  // from the follower on its path to the line drawn
    static constexpr float ShakeTime = 10.f;
    static constexpr float ShakePower = 0.15f;

    float angleSpeed = 1.f; // steering, degrees a second at full deflection
    float moveSpeed = 0.1f; // advance speed; grows while aligned, kept across steps
    Anvil::Ref<Anvil::Transform> sawModel;
    Anvil::Ref<PathFollower> sawFollower;
    Anvil::Ref<Anvil::PathCreator> path; // the current step's path
    Anvil::Ref<Anvil::GameObject> sparks;
    Anvil::Ref<Anvil::VirtualCamera> sawCam;
    Anvil::Ref<TrailController> trail;
    Anvil::Ref<Anvil::Transform> arrow;   // its right axis: the blade's cutting direction
    Anvil::Ref<Anvil::Transform> line;    // its forward axis: the way the cut must go
    Anvil::Ref<Anvil::AudioSource> sound; // the motor, kept going while the blade cuts
    Anvil::Ref<Anvil::Animator> strokes;  // the blade going up and down, run while cutting

    void Start() override;
    void UpdateToolPosition() override;
    void UpdateToolPath() override;
    void ToolActionFinish() override;
    // Rates the step by its aligned share and reports the rating.
    void CheckForStars(bool aIsGreen) override;
    void InitializeTool(Anvil::PathCreator* aTargetPath) override;
    void OnTriggerStay(Anvil::Collider&) override {}
    void OnTriggerExit(Anvil::Collider&) override {}
    using ToolBase::CheckArrow;
    // Once a frame while held: times, alignment, indicator and speed.
    void CheckArrow();
    void EnableTrail();
    void ToggleSparks(bool aToggle);

    // 3, 2 or 1 stars for aAligned seconds aligned of aOverall seconds held.
    [[nodiscard]] static int Rating(float aAligned, float aOverall);
    [[nodiscard]] float EvaluateTime() const { return evaluateTime; }
    [[nodiscard]] float OverallTime() const { return overallTime; }
    // The jigsaw glides to its next step; input waits.
    [[nodiscard]] bool IsPositioning() const { return _positioning; }
    // The blade's drift this frame, in degrees a second, at game time aTime.
    [[nodiscard]] float DriftRateAt(float aTime) const;

    static void Reflect(Anvil::TypeBuilder<JigSawTool>& aType);

  protected:
    void OnToolUpdate() override;

  private:
    // Turns the blade about its local y axis, keeping the angle in (-180, 180].
    void TurnBlade(float aDegrees);
    void Halt();
    // Holds a speed that is not a number or past its bounds.
    void KeepSpeedSane();

    float evaluateTime = 0.f;
    float overallTime = 0.f;
    bool _positioning = false;
    bool _halted = false; // engaged, input shut off: the jigsaw waits where it is
};
} // namespace Kiln
