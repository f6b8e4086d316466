#pragma once
// PencilZone: lets the pencil draw only over the piece's drawable zones.
// On the pencil, beside its trigger collider and its own kinematic body
// (so its contacts stay its own and never count as the ruler's). While a
// collider tagged "PencilZone" stays in the pencil's trigger the pencil is
// within a zone and its line is emitted; leaving the zone bakes the segment
// drawn so far, so a line across gaps becomes separate baked segments.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Kiln
{
class TrailController;

class PencilZone : public Anvil::Component
{
  public:
    static constexpr const char* ZoneTag = "PencilZone";

    Anvil::Ref<TrailController> trail; // the line the pencil draws

    [[nodiscard]] bool WithinPencilZone() const { return withinPencilZone; }
    // A change bakes the line on leaving and switches its emission; the same value does nothing.
    void SetWithinPencilZone(bool aValue);
    // Starts the line when the pencil is already over a zone.
    void ReadyToDraw();

    void OnTriggerStay(Anvil::Collider& aOther) override;
    void OnTriggerExit(Anvil::Collider& aOther) override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<PencilZone>& aType);

  private:
    bool withinPencilZone = false;
};
} // namespace Kiln
