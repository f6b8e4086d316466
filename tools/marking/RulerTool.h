#pragma once
// RulerTool: marks the piece with a ruler and pencil.
//
// Per step the ruler turns to the step's line (0.5 s) and its work zone, the
// surface the pointer ray lands on, moves to the line (1 s); the pencil waits
// at the start of the line. The player drags the ruler (the pointer ray, 10
// units against the layer "WorkZone", carries `rulerPivot`) until its
// measuring point `rulerPoint` lies on the line, and lets go inside the
// line's zone: the ruler is laid down where it was let go, the pencil plays
// "PencilDraw" and, one physics step later, travels along the line at
// `drawSpeed`, drawing over the piece's drawable zones (PencilZone). When the
// pencil arrives the step ends, scored from the indicator: green when the
// measuring point was within 0.01 of the line sideways, yellow within 0.02,
// red beyond. The drawn line is baked onto the piece. A release outside the
// zone does nothing. The space key ends the current step at once (a
// shortcut), scored from the colour shown.
//
// A step ended early (the space key while the pencil runs) leaves nothing
// behind: the pencil's pending start and the drawing state belong to the
// step they began on, so the next line starts only on its own release.
// Main thread only.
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
} // namespace Anvil

namespace Kiln
{
class PathFollower;
class TrailController;

class RulerTool : public ToolBase
{
  public:
    static constexpr float RayLength = 10.f;
    static constexpr float TurnSeconds = 0.5f;    // the ruler to the next line
    static constexpr float ZoneSeconds = 1.f;     // the work zone to the next line
    static constexpr float PerfectOffset = 0.01f; // sideways from the line, for green
    static constexpr float NearOffset = 0.02f;    // and for yellow
    static constexpr float StartDelay = 0.01f;    // from the release to ToolActionStart
    static constexpr const char* DrawState = "PencilDraw";

    Anvil::Ref<Anvil::Transform> rulerPoint;  // the measuring point
    Anvil::Ref<Anvil::Transform> rulerPivot;  // what the player drags; turned to each step
    Anvil::Ref<PathFollower> rulerFollower;   // carries the pencil
    Anvil::Ref<Anvil::Transform> rulerModel;  // the ruler laid down while a line is drawn
    Anvil::Ref<Anvil::PathCreator> path;      // the current step's line
    float drawSpeed = 0.6f;                   // the pencil's speed, units per second
    Anvil::Ref<Anvil::Animator> pencilAnim;   // with the state "PencilDraw"
    Anvil::Ref<TrailController> trail;        // the pencil line
    Anvil::Ref<Anvil::Transform> workZone;    // the surface the pointer ray lands on
    Anvil::Ref<Anvil::AudioSource> drawSound; // the pencil's scratch

    void Start() override;
    void InitializeTool(Anvil::PathCreator* aPath) override;
    void UpdateToolPosition() override;
    void ToolActionFinish() override;
    void CheckArrow(Anvil::Transform& aOther) override;

    void InitializeFollower();
    void Draw();
    void FollowerMoveDelay();

    // The indicator colour for the measuring point's sideways distance from the line.
    [[nodiscard]] static int OffsetColor(float aOffset);
    [[nodiscard]] bool CanFinish() const { return canFinish; }

    static void Reflect(Anvil::TypeBuilder<RulerTool>& aType);

  protected:
    void OnToolUpdate() override;

  private:
    [[nodiscard]] bool PencilArrived() const;

    std::uint32_t mask = 0;
    bool canFinish = false;
    std::uint64_t _line = 0; // counts the steps begun, so late calls of an ended one do nothing
};
} // namespace Kiln
