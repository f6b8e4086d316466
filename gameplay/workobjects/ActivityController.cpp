/*
 * Runs one activity: Initialize takes step 0, creates the tool under this object and subscribes to
 * the end of its actions, and each such end comes back through StepComplete. SetCurrentStep is the
 * one place that changes the step; it updates the progress bar, then either picks the next
 * ToolStepTrigger or calls Finish. The tool pulls its work from GetCurrentStep, which depends on
 * activeStep and activeTool being set beforehand. Steps are the children of stepsHolder, looked up
 * afresh at each use.
 */
#include "gameplay/workobjects/ActivityController.h"

#include "core/log/L.h"
#include "gameplay/orders/OrderAnalytics.h"
#include "gameplay/orders/OrdersManager.h"
#include "gameplay/scoring/ProgressBar.h"
#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/ui/UIManager.h"
#include "gameplay/workobjects/ToolStepTrigger.h"
#include "gameplay/workobjects/WorkObjectController.h"
#include "platform/base/Log.h"
#include "platform/path/PathCreator.h"
#include "platform/path/PathMeshCreator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "services/analytics/StatsWrapper.h"
#include "services/analytics/TrackId.h"
#include "shell/save/SaveBox.h"
#include "tools/base/ToolBase.h"

namespace Kiln
{
using namespace Anvil;

void ActivityController::Reflect(TypeBuilder<ActivityController>& aType)
{
    aType.Base<Component>()
        .Field("tool", &ActivityController::tool)
        .Field("stepsHolder", &ActivityController::stepsHolder)
        .Field("currentStep", &ActivityController::currentStep);
}

void ActivityController::Awake()
{
    // Zones start disabled for all steps; GetCurrentStep enables a step's zone when the tool asks
    // for it.
    _workController = Ref<WorkObjectController>(GetGameObject().GetComponentInParent<WorkObjectController>());
    for (int i = 0; i < StepCount(); ++i)
        if (ToolStepTrigger* step = StepAt(i)) step->ToggleStepTrigger(false);
}

int ActivityController::StepCount() const
{
    const Transform* holder = stepsHolder.Get();
    return holder ? holder->GetChildCount() : 0;
}

ToolStepTrigger* ActivityController::StepAt(int aIndex) const
{
    const Transform* holder = stepsHolder.Get();
    // Null covers a missing holder and an index out of range, and a child without a
    // ToolStepTrigger also gives no step, so callers test the result.
    if (!holder || aIndex < 0 || aIndex >= holder->GetChildCount()) return nullptr;
    return holder->GetChild(aIndex)->GetGameObject().GetComponent<ToolStepTrigger>();
}

float ActivityController::StepFraction(int aStep, int aCount)
{
    // With no steps this avoids dividing by zero and shows a full bar. With four steps, step 1
    // gives 0.25 and the move past the last one gives 4 / 4 = 1.
    if (aCount <= 0) return 1.f;
    return static_cast<float>(aStep) / static_cast<float>(aCount);
}

void ActivityController::Report(bool aStarted) const
{
    const OrdersManager* orders = OrdersManager::Instance();
    const StatsProperties properties = OrderAnalytics::ActivityProperties(
        orders ? orders->orderIndex : 0, _toolName, SaveBoxLoader::Load().displayLevelIndex);
    StatsWrapper::Track(aStarted ? TrackId::LevelStart : TrackId::LevelCompleted, properties);
}

void ActivityController::Initialize()
{
    // The name is set before SetCurrentStep because an activity without steps finishes inside that
    // call and reports the name. Once a tool instance exists, its own name takes over.
    _toolName = tool.Get() ? tool.Get()->GetName() : tool.Path();
    SetCurrentStep(0);
    if (StepCount() == 0)
    {
        // Finished by the write above; a tool would have nothing to work.
        Log::Warning("ActivityController ► activity \"" + GetGameObject().GetName() +
                     "\" has no steps; it is done");
        return;
    }
    OnActivityStarted.Raise();
    GameObject* instance = tool.Instantiate(&GetTransform());
    ToolBase* base = instance ? instance->GetComponent<ToolBase>() : nullptr;
    if (instance) _toolName = instance->GetName();
    // Assert returns true when the given condition, here the failure, holds. The return leaves the
    // activity unfinished, with no subscription and no start report.
    if (Loom::L::Assert(base == nullptr,
                        "Activity \"" + GetGameObject().GetName() +
                            "\" has no tool to work with (template \"" + tool.Path() + "\"" +
                            (instance ? " carries no ToolBase" : " did not load") +
                            "); restart the level to leave it",
                        "ActivityController"))
        return;
    activeTool = Ref<ToolBase>(base);
    base->OnToolActionEnded.Subscribe(Watch(), [this] { StepComplete(); });
    Report(true);
}

void ActivityController::SetCurrentStep(int aStep)
{
    // The bar is told before the branch, so the final call, with aStep equal to count, shows 1
    // before Finish runs.
    const int count = StepCount();
    if (UIManager* ui = UIManager::Instance())
        if (ProgressBar* bar = ui->progress.Get()) bar->AnaliseResultBar(StepFraction(aStep, count));
    currentStep = aStep;
    if (aStep < count)
    {
        activeStep = Ref<ToolStepTrigger>(StepAt(aStep));
        return;
    }
    Finish();
}

void ActivityController::Finish()
{
    // Clearing the step first makes GetCurrentStep return null to a listener that asks during the
    // end. Grading comes before the event, so the stars are settled when the work object moves on.
    activeStep = nullptr;
    if (ScoreManager* score = ScoreManager::Instance()) score->EvaluateActivityStars(*this);
    OnActivityEnded.Raise();
    Report(false);
    GetGameObject().SetActive(false);
}

void ActivityController::StepComplete()
{
    // A tool that reports once more after the last step must not finish the activity twice.
    if (currentStep >= StepCount()) return;
    if (ToolStepTrigger* step = activeStep.Get()) step->Complete();
    // Listeners get the index of the step just ended because the move comes afterwards; three
    // steps raise 0, 1 and 2.
    OnStepEnded.Raise(currentStep);
    SetCurrentStep(currentStep + 1);
}

Transform* ActivityController::GetCurrentStep()
{
    ToolStepTrigger* step = activeStep.Get();
    if (!step) return nullptr;
    step->ToggleStepTrigger(true);
    // Steps that Complete left visible are hidden here, once the tool asks for a later step. With
    // currentStep at 2, children 0 and 1 go inactive.
    for (int i = 0; i < currentStep; ++i)
        if (ToolStepTrigger* done = StepAt(i)) done->GetGameObject().SetActive(false);
    if (auto* mesh = step->GetGameObject().GetComponent<PathMeshCreator>()) mesh->Rebuild();
    if (ToolBase* t = activeTool.Get()) t->InitializeTool(step->Path());
    return &step->GetTransform();
}
} // namespace Kiln
