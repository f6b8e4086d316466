#pragma once
// Work objects, activities and steps.
//
// An order level (OrderController) holds work objects, the pieces of the
// product; a work object (WorkObjectController) is made by a fixed sequence
// of activities; an activity (ActivityController) is one tool working
// through one or more steps; a step (ToolStepTrigger) is a path on the work
// piece the tool follows. ActivityMover turns the piece for the saw.
// Scene layout: the work object's root carries WorkObjectController (and a
// TrailSaver where tools leave lines); each activity is a child with
// ActivityController; its steps are the children of `stepsHolder`, in order,
// each with a ToolStepTrigger, a PathCreator and optionally a path mesh.
//
// ActivityController: Initialize() (called by the work object) starts at step
// 0, instantiates `tool` under the activity and listens to the tool's
// OnToolActionEnded (StepComplete). The tool asks for its step with
// GetCurrentStep(), which enables the step's zone, hides the steps done,
// hands the step's path to the tool (InitializeTool) and returns the step's
// transform. Each step's end moves on one step and tells the level's progress
// bar the fraction done; past the last step the activity is graded,
// OnActivityEnded is raised (the work object moves on), and the activity's
// object (with its tool) goes inactive.
//
// An activity without steps is finished at once (its fraction is 1) and makes
// no tool; one whose tool template is missing or carries no ToolBase reports
// it and waits (the level can be left through restart). A step end reported
// after the last step is ignored. Main thread only.
#include "platform/base/Event.h"
#include "platform/data/Prefab.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

namespace Anvil
{
class Transform;
}

namespace Kiln
{
class ToolBase;
class ToolStepTrigger;
class WorkObjectController;

class ActivityController : public Anvil::Component
{
  public:
    using StepEndedEvent = Anvil::Event<int>;

    Anvil::Event<> OnActivityStarted;
    Anvil::Event<> OnActivityEnded; // the work object listens (NextActivity)
    StepEndedEvent OnStepEnded;     // the index of each finished step
    Anvil::Prefab tool;             // the activity's tool; its root carries a ToolBase
    Anvil::Ref<Anvil::Transform> stepsHolder;
    Anvil::Ref<ToolStepTrigger> activeStep;
    Anvil::Ref<ToolBase> activeTool;

    void Initialize();
    [[nodiscard]] int CurrentStep() const { return currentStep; }
    // Drives the steps: reports the fraction, takes step aStep, or finishes past the last.
    void SetCurrentStep(int aStep);
    // The current step's transform (its path already handed to the tool), or null.
    Anvil::Transform* GetCurrentStep();
    // The tool ended the current step.
    void StepComplete();

    [[nodiscard]] int StepCount() const;
    [[nodiscard]] ToolStepTrigger* StepAt(int aIndex) const;
    // aStep of aCount as the progress bar shows it; 1 for an activity without steps.
    [[nodiscard]] static float StepFraction(int aStep, int aCount);
    [[nodiscard]] WorkObjectController* WorkController() const { return _workController.Get(); }
    // The name the analytics events carry: the tool instance's, else the template's path.
    [[nodiscard]] const std::string& ToolName() const { return _toolName; }

    void Awake() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<ActivityController>& aType);

  private:
    void Report(bool aStarted) const;
    void Finish();

    int currentStep = 0;
    Anvil::Ref<WorkObjectController> _workController;
    std::string _toolName;
};
} // namespace Kiln
