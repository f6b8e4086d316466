#pragma once
// BenderTool: bends the work piece about a pivot, steered with the touch stick.
//
// Per step the bender glides to the step's start (0.5 s), meeting the step's
// BendingPivot on the way, and then faces along the pivot's forward axis
// (against it for an inverted pivot, its head turned over). While a finger
// is held the stick's horizontal deflection turns the target rotation by up
// to `bendDegrees` per frame (pushed right: the negative way about the
// vertical); the bender and the pivot, and with it the piece, ease halfway
// to the target every frame. The indicator shows green while the bender
// points along the step's target direction (the step object's forward axis,
// within about 18 degrees) inside the step's zone, yellow when it points
// elsewhere, red outside the zone. Releasing inside the zone scores the
// step, settles the bender (0.5 s) and moves on; released outside, the
// piece stays as bent and the player presses again.
//
// The colour a release is scored by (on release and again when settled) is
// the one the player saw while holding: the zone's distance rule
// (CheckArrow) only paints the indicator between bends. Presses while a finished step settles are ignored, so
// a step ends once. A deflection that is not a finite number is no deflection. Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "tools/base/ToolBase.h"

namespace Anvil
{
class PathCreator;
class Transform;
class VirtualCamera;
} // namespace Anvil

namespace Kiln
{
class PathFollower;

class BenderTool : public ToolBase
{
  public:
    static constexpr float AimDot = 0.95f;      // dot of the axes that counts as pointing along
    static constexpr float OffDistance = 0.1f;  // CheckArrow: this close to the zone is off
    static constexpr float NearDistance = 0.3f; // and this close is near
    static constexpr float Ease = 0.5f;         // share of the way to the target per frame

    float bendDegrees = 1.f;                  // per frame at full deflection (not per second)
    Anvil::Ref<Anvil::Transform> bendPivot;   // the current step's pivot; cleared when a step ends
    Anvil::Ref<Anvil::Transform> benderModel; // its first child turns over for inverted pivots
    Anvil::Ref<PathFollower> benderFollower;
    Anvil::Ref<Anvil::PathCreator> path; // the current step's path
    Anvil::Ref<Anvil::VirtualCamera> bendCam;

    void Start() override;
    void InitializeTool(Anvil::PathCreator* aPath) override;
    void UpdateToolPosition() override;
    void UpdateToolPath() override;
    void CheckArrow(Anvil::Transform& aOther) override;

    // Scores the settled step and moves to the next one.
    void ToolEndCallBack();
    void SetUpBendPivot(Anvil::Transform* aTarget) { bendPivot = aTarget; }

    // The indicator colour while held: in the zone, green when the axes agree (dot >= 0.95).
    [[nodiscard]] static int AimColor(bool aWithinZone, const Anvil::Vector3& aAxis,
                                      const Anvil::Vector3& aTarget);
    // CheckArrow's colour for a distance to the zone.
    [[nodiscard]] static int ZoneColor(float aDistance);
    // One frame's turn of the target for a deflection, from the model's local rotation.
    [[nodiscard]] static Anvil::Quaternion Turn(const Anvil::Quaternion& aTarget,
                                                const Anvil::Quaternion& aModel, float aDeflection,
                                                float aDegrees);

    [[nodiscard]] const Anvil::Quaternion& TargetRotation() const { return targetRot; }
    [[nodiscard]] bool Settling() const { return _settling; }

    static void Reflect(Anvil::TypeBuilder<BenderTool>& aType);

  protected:
    void OnToolUpdate() override;

  private:
    void Bend();
    void Release();
    [[nodiscard]] float Deflection() const;
    // The step's target direction: the forward axis of the path's object.
    [[nodiscard]] Anvil::Vector3 TargetAxis() const;

    Anvil::Quaternion initialRotation = Anvil::Math::Identity();
    Anvil::Quaternion targetRot = Anvil::Math::Identity();
    bool _settling = false; // released in the zone; the step ends when the bender has settled
};
} // namespace Kiln
