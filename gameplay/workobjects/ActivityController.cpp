#include "gameplay/workobjects/ActivityController.h"

#include "core/log/L.h"
#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/workobjects/ToolStepTrigger.h"
#include "platform/path/PathCreator.h"
#include "platform/path/PathMeshCreator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "tools/base/ToolBase.h"

namespace Kiln
{
using namespace Anvil;

void ActivityController::Awake()
{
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
    if (!holder || aIndex < 0 || aIndex >= holder->GetChildCount()) return nullptr;
    return holder->GetChild(aIndex)->GetGameObject().GetComponent<ToolStepTrigger>();
}

void ActivityController::Initialize()
{
    SetCurrentStep(0);
    OnActivityStarted.Raise();
    GameObject* instance = tool.Instantiate(&GetTransform());
    ToolBase* base = instance ? instance->GetComponent<ToolBase>() : nullptr;
    if (Loom::L::Assert(base == nullptr, "Activity \"" + GetGameObject().GetName() +
                                             "\" has no tool (template \"" + tool.Path() + "\")"))
        return;
    activeTool = base;
    base->OnToolActionEnded.Subscribe(Watch(), [this] { StepComplete(); });
}

void ActivityController::SetCurrentStep(int aStep)
{
    const int count = StepCount();
    currentStep = aStep;
    if (aStep < count)
    {
        activeStep = StepAt(aStep);
        return;
    }
    if (ScoreManager* score = ScoreManager::Instance()) score->EvaluateActivityStars(*this);
    OnActivityEnded.Raise();
    GetGameObject().SetActive(false);
}

void ActivityController::StepComplete()
{
    if (ToolStepTrigger* step = activeStep.Get()) step->Complete();
    OnStepEnded.Raise(currentStep);
    SetCurrentStep(currentStep + 1);
}

Transform* ActivityController::GetCurrentStep()
{
    ToolStepTrigger* step = activeStep.Get();
    if (!step) return nullptr;
    step->ToggleStepTrigger(true);
    for (int i = 0; i < currentStep; ++i)
        if (ToolStepTrigger* done = StepAt(i)) done->GetGameObject().SetActive(false);
    if (auto* mesh = step->GetGameObject().GetComponent<PathMeshCreator>()) mesh->Rebuild();
    if (ToolBase* t = activeTool.Get()) t->InitializeTool(step->Path());
    return &step->GetTransform();
}

void ActivityController::Reflect(TypeBuilder<ActivityController>& aType)
{
    aType.Base<Component>()
        .Field("tool", &ActivityController::tool)
        .Field("stepsHolder", &ActivityController::stepsHolder)
        .Field("currentStep", &ActivityController::currentStep);
}
} // namespace Kiln
