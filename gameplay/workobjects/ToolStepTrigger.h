#pragma once
// ToolStepTrigger: one step of an activity. The step's object carries the
// path the tool works along (PathCreator), the step's target zone (a trigger
// collider tagged "StepTrigger", on the step or below it) and optionally a
// mesh along the path. ToggleStepTrigger switches the zone; Complete hides a
// step that is done in place (`withinTrigger`). Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Anvil
{
class PathCreator;
}

namespace Kiln
{
class ToolStepTrigger : public Anvil::Component
{
  public:
    std::vector<Anvil::Ref<Anvil::Renderer>> renderTarget; // the step's marking
    bool withinTrigger = false;                            // done in place: hidden on completion

    // Enables or disables the first collider on the step or below it.
    void ToggleStepTrigger(bool aToggle);
    // True (and the step hidden) when the step completes in place.
    bool Complete();
    // The step's path, on the step's own object.
    [[nodiscard]] Anvil::PathCreator* Path() const;

    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<ToolStepTrigger>& aType);
};
} // namespace Kiln
