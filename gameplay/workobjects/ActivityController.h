#pragma once
// ActivityController: one activity of a work object: one tool working
// through the activity's steps (the children of `stepsHolder`, in order).
//
// Initialize() resets the step count, instantiates `tool` under the activity
// and listens to the tool's OnToolActionEnded (StepComplete). The tool asks
// for its step with GetCurrentStep(), which enables the step's zone, hides
// the steps already done, hands the step's path to the tool and returns the
// step's transform. Writing CurrentStep past the last step finishes the
// activity: its stars are evaluated, OnActivityEnded is raised and the
// activity's object (with its tool) goes inactive. Main thread only.
#include "platform/base/Event.h"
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
class ToolBase;
class ToolStepTrigger;

class ActivityController : public Anvil::Component
{
  public:
    Anvil::Event<> OnActivityStarted;
    Anvil::Event<> OnActivityEnded;
    Anvil::Event<int> OnStepEnded; // the index of each finished step
    Anvil::Prefab tool;            // the activity's tool; its root carries a ToolBase
    Anvil::Ref<Anvil::Transform> stepsHolder;
    Anvil::Ref<ToolStepTrigger> activeStep;
    Anvil::Ref<ToolBase> activeTool;

    void Initialize();
    [[nodiscard]] int CurrentStep() const { return currentStep; }
    void SetCurrentStep(int aStep);
    // The current step's transform (its path already handed to the tool), or null.
    Anvil::Transform* GetCurrentStep();
    void StepComplete();
    [[nodiscard]] int StepCount() const;

    void Awake() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<ActivityController>& aType);

  private:
    [[nodiscard]] ToolStepTrigger* StepAt(int aIndex) const;

    int currentStep = 0;
};
} // namespace Kiln
