#pragma once
// TrailController: the line a pencil, saw or jigsaw leaves, and its baking.
//
// `trail` draws a ribbon behind the tool while it emits. SolidifyTrail()
// stops it, bakes what it drew into a lasting mesh under the trailsHolder of
// the TrailSaver on the nearest work object above the tool (so the line stays
// on the piece and turns with it), drawn at render queue 2503 with the
// trail's material, and leaves a fresh, non-emitting trail. A trail that drew
// nothing bakes nothing. Emission(toggle, wait) clears the trail at once and
// switches emission to toggle after wait seconds of scaled time (at least one
// frame later, also for 0), through a frame routine of this component.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace Anvil
{
class GameObject;
class TrailRenderer;
} // namespace Anvil

namespace Kiln
{
class TrailController : public Anvil::Component
{
  public:
    static constexpr int BakedRenderQueue = 2503;

    Anvil::Ref<Anvil::TrailRenderer> trail;

    // The baked line's object, or null when there was nothing to bake.
    Anvil::GameObject* SolidifyTrail();
    void Emission(bool aToggle, float aWait);

    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<TrailController>& aType);

  private:
    Anvil::Routine SwitchEmission(bool aToggle, float aWait);
};
} // namespace Kiln
