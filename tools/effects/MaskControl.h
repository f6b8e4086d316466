#pragma once
// MaskControl: a see-through mask where something stands between the camera
// and a target (the work piece behind a tool, say).
//
// Every frame a line from the main camera to `player` is cast against every
// layer not in `playerMask`. When it hits, the mask moves to the hit point
// (kept as an offset from the target) and grows towards maskSize; when the
// view is clear it shrinks towards nothing and stays at its last offset.
// The scale moves by at most maskFade per second (a vector step). The mask
// object's material is what makes the blocker see-through.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Anvil
{
class Transform;
}

namespace Kiln
{
class MaskControl : public Anvil::Component
{
  public:
    Anvil::Ref<Anvil::Transform> player; // the target that must stay visible
    Anvil::Ref<Anvil::Transform> mask;   // the see-through mask object
    float maskSize = 4.f;
    float maskFade = 10.f; // scale change per second
    int playerMask = 0;    // layers that do not block the view

    [[nodiscard]] Anvil::Vector3 MaskDirection() const { return maskDir; }

    void Start() override;
    void Update() override;
    static void Reflect(Anvil::TypeBuilder<MaskControl>& aType);

  private:
    Anvil::Vector3 maskScale{0.f};
    Anvil::Vector3 maskDir{0.f};
};
} // namespace Kiln
