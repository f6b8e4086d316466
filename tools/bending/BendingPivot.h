#pragma once
// BendingPivot: a marked joint of a work piece that the bender bends about.
// It sits on the joint with a trigger collider; when the bender's collider
// (tagged "BendingPivot") enters it on the bender's way to a step, the pivot
// registers itself as that bender's `bendPivot`. The part of the piece that
// is to turn hangs below the pivot, so turning the pivot bends it.
// `IsInverted` pivots are approached from the opposite side: the bender
// faces against the pivot's forward axis, its head turned over.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Kiln
{
class BendingPivot : public Anvil::Component
{
  public:
    static constexpr const char* BenderTag = "BendingPivot";

    bool IsInverted = false; // the bender approaches from the opposite side

    void OnTriggerEnter(Anvil::Collider& aOther) override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<BendingPivot>& aType);
};
} // namespace Kiln
