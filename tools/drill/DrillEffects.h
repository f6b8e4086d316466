#pragma once
// DrillEffects: what the drill bit throws and leaves, on the bit below the
// DrillTool (the bit's trigger collider is on the same object).
//
// While the bit is in the material (a collider tagged "DestroyObject" stays
// in its trigger) it emits: the sparks are shown, a medium haptic beats
// every physics step, and chips fly at random intervals between
// `chipLimits.x` and `chipLimits.y` seconds (the first after 0.2 s of
// emission): each chip is made from `drillChip` at `chipHolder`, spun by an
// impulse torque of 10 about its right axis and gone 3 s later. The timer
// keeps its count while emission is off. When the bit enters the material
// while the drill is engaged a hole decal (`holePref`) is left at the bit's
// tip (`drillEdge`) and moved onto the piece, so it stays there. Any
// collider leaving the trigger ends the emission. Main thread only.
#include "platform/base/Math.h"
#include "platform/data/Prefab.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Anvil
{
class Transform;
}

namespace Kiln
{
class DrillTool;

class DrillEffects : public Anvil::Component
{
  public:
    static constexpr const char* MaterialTag = "DestroyObject";
    static constexpr float ChipSpin = 10.f;
    static constexpr float ChipLife = 3.f;
    static constexpr float FirstChip = 0.2f;

    Anvil::Prefab drillChip;
    Anvil::Ref<Anvil::Transform> drillEdge; // the bit's tip
    Anvil::Prefab holePref;
    Anvil::Vector2 chipLimits{0.1f, 0.3f}; // shortest and longest seconds between two chips
    Anvil::Ref<Anvil::Transform> chipHolder;
    Anvil::Ref<Anvil::Transform> sparks;

    [[nodiscard]] bool Emit() const { return emit; }
    // Stores the value and shows or hides the sparks.
    void SetEmit(bool aEmit);
    // Seconds until the next chip.
    [[nodiscard]] float ChipThreshold() const { return chipTreshold; }

    void Update() override;
    void OnTriggerEnter(Anvil::Collider& aOther) override;
    void OnTriggerStay(Anvil::Collider& aOther) override;
    void OnTriggerExit(Anvil::Collider& aOther) override;
    static void Reflect(Anvil::TypeBuilder<DrillEffects>& aType);

  private:
    void ThrowChip();

    float chipTreshold = FirstChip;
    float timer = 0.f;
    bool emit = false;
};
} // namespace Kiln
