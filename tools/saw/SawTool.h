#pragma once
// SawTool: the hand saw for straight cuts.
//
// Each step is a straight cutting line on the piece with its zone (a
// trigger tagged "StepTrigger"). The saw arrives at the line's start with
// its model (`sawModel`, a child of the follower) put beside the line at
// random, up to 0.2 units either way. The player drags it sideways: it
// moves along one world axis only (x when the saw lies along z, else z), at
// the height of the work zone, by the pointer's ray on the layer "WorkZone".
// Releasing while the saw's trigger is inside the line's zone engages it:
// sawdust, a camera shake and a haptic buzz start, and 0.2 s later the saw
// cuts along the path at 0.5 units a second by itself, drawing the cut
// line. At the end of the path the line is baked onto the piece, the
// finished step's marking is hidden, the saw glides back in 0.5 s and the
// step is scored: perfect when the blade was within 0.01 of the line's
// centre when it engaged (0.02: near; beyond: off). Then it moves to the
// next step, waiting 0.51 s first when the activity's mover turns the piece.
// A release outside the zone does nothing; the player drags again.
//
// Input is taken while the touch stick is enabled (the game state plays no
// part) and ignored while the saw cuts and while it glides onto its next
// step, so every step ends exactly once. Main thread only.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "tools/base/ToolBase.h"

#include <cstdint>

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

class SawTool : public ToolBase
{
  public:
    static constexpr float PickRayLength = 100.f; // the press that grabs the saw
    static constexpr float DragRayLength = 10.f;  // the drag that moves it
    static constexpr float PerfectOffset = 0.01f; // the blade this close to the line: perfect
    static constexpr float NearOffset = 0.02f;    // this close: near
    static constexpr float MaxPlacement = 0.2f;   // the model starts up to this far beside the line
    static constexpr float OrientationDot = 0.44f;
    static constexpr float CutSpeed = 0.5f;
    static constexpr float CutLeadIn = 0.2f;       // from engaging to cutting
    static constexpr float EngageDelay = 0.01f;    // from the release to ToolActionStart
    static constexpr float PlacementDelay = 0.51f; // the model is placed once the follower arrived
    static constexpr float TurnWait = 0.51f;       // the piece turns before the saw moves on
    static constexpr float ShakeTime = 10.f;
    static constexpr float ShakePower = 0.3f;

    Anvil::Ref<Anvil::Transform> workZone; // moved to each step's start; its height is the saw's
    Anvil::Ref<Anvil::Transform> sawModel; // a child of the follower; local zero is on the line
    Anvil::Ref<PathFollower> sawFollower;
    Anvil::Ref<Anvil::PathCreator> path; // the current step's path
    Anvil::Ref<Anvil::VirtualCamera> sawCam;
    Anvil::Ref<Anvil::GameObject> sparks; // sawdust while cutting
    Anvil::Ref<TrailController> trail;    // the cut line
    Anvil::Ref<Anvil::AudioSource> sound; // the rasp of the strokes while cutting
    Anvil::Ref<Anvil::Animator> strokes;  // the blade's strokes, run while cutting

    void Start() override;
    void UpdateToolPosition() override;
    void UpdateToolPath() override;
    void ToolActionStart() override;
    void InitializeTool(Anvil::PathCreator* aTargetPath) override;
    void CheckArrow(Anvil::Transform& aOther) override;

    // The saw lies along the world z axis (and moves sideways along x).
    [[nodiscard]] bool CheckForOrientation() const;
    void Engage();
    void Retract();
    void MoveIn();
    void ToolEndCallBack();
    // The activity's mover turns the piece now.
    bool SuccessfulDelayedRotation();
    void UpdateWorkZonePozition();
    void ToggleSparks(bool aToggle);
    // Puts the model at the line's start, then beside it at random.
    void PlaceModelOffLine();
    // The indicator's colour for the blade aOffset beside the line's centre.
    [[nodiscard]] static int ColorForOffset(float aOffset);

    [[nodiscard]] bool IsCutting() const { return _isCutting; }
    [[nodiscard]] bool CanFinish() const { return canFinish; }
    // The saw glides to its next step (or waits for the piece to turn); input waits.
    [[nodiscard]] bool IsPositioning() const { return _positioning; }

    static void Reflect(Anvil::TypeBuilder<SawTool>& aType);

  protected:
    void OnToolUpdate() override;

  private:
    // Gets the step and glides onto it; the path is taken up when the turn ends.
    void MoveToStep();
    // Input waits until the follower has arrived and the model is placed.
    void BeginPositioning();
    void Settle();

    Anvil::Vector3 initialMousePos{0.f, 0.f, 0.f};
    std::uint32_t mask = 0;
    bool canFinish = false;
    bool _isCutting = false;
    bool _positioning = false;
    int _pending = 0; // of the arrival and the placement, still to come
};
} // namespace Kiln
