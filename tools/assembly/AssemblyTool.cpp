/*
 * Turns a tap on the right loose part into a finished step. OnToolUpdate passes a tap that
 * IsRightPart accepts to Fit, which starts the part's glide and queues a delayed call; that call
 * runs ToolActionStart and ToolActionFinish, and the finish moves the arrow on. The stages share
 * currentStep, set by InitializeTool, and _fitting, which blocks new taps from Fit until
 * ToolActionFinish.
 */
#include "tools/assembly/AssemblyTool.h"

#include "core/delayed/LoomDelayed.h"
#include "core/log/L.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/audio/AudioSource.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "tools/assembly/AssemblyStep.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/ToolRays.h"

namespace Kiln
{
using namespace Anvil;

void AssemblyTool::Start()
{
    UpdateToolPosition();
    if (ArrowIndicator* indicator = arrowIndicator.Get())
        indicator->SetIndicatorColor(ArrowIndicator::Perfect);
    ToolBase::Start();
}

// The step sits on the same object as its path. A null path, or one without an AssemblyStep,
// leaves currentStep null, and IsRightPart then refuses every tap.
void AssemblyTool::InitializeTool(PathCreator* aPath)
{
    currentStep = aPath ? aPath->GetGameObject().GetComponent<AssemblyStep>() : nullptr;
    Loom::L::Assert(!currentStep, "AssemblyTool: the step handed over is not an AssemblyStep");
    mask = ToolRays::LayerMask(PartsLayer);
}

void AssemblyTool::UpdateToolPosition()
{
    ActivityController* activity = Activity();
    if (!activity) return;
    if (Transform* arrow = arrowModel.Get()) arrow->GetGameObject().SetActive(true);
    // The returned value is not used; currentStep is read only after this call, as InitializeTool
    // last set it.
    activity->GetCurrentStep();
    const AssemblyStep* step = currentStep.Get();
    const Transform* part = step ? step->refPart.Get() : nullptr;
    // A step without its part can never be fitted; the level is left through restart.
    if (Loom::L::Assert(step && !part,
                        "AssemblyTool: step \"" + (step ? step->GetGameObject().GetName() : "") + "\" of \"" +
                            activity->GetGameObject().GetName() + "\" has no part (refPart) to fit"))
        return;
    if (Transform* arrow = arrowModel.Get(); arrow && part) arrow->SetPosition(part->GetPosition());
}

// Parts are matched by object name, so with two loose parts of the same name a tap on either
// counts, while MoveObject still moves the step's own refPart.
bool AssemblyTool::IsRightPart(Vector2 aScreen) const
{
    const AssemblyStep* step = currentStep.Get();
    const Transform* part = step ? step->refPart.Get() : nullptr;
    RaycastHit hit;
    if (!part || !ToolRays::FromCamera(aScreen, RayLength, mask, hit)) return false;
    return hit.collider && hit.collider->GetGameObject().GetName() == part->GetGameObject().GetName();
}

void AssemblyTool::OnToolUpdate()
{
    if (_fitting || !Pointer().Down() || !IsRightPart(Pointer().Position())) return;
    Fit();
}

void AssemblyTool::Fit()
{
    _fitting = true;
    if (Transform* arrow = arrowModel.Get()) arrow->GetGameObject().SetActive(false);
    AssemblyStep* step = currentStep.Get();
    if (step) step->MoveObject();
    if (AudioSource* sound = fitSound.Get()) sound->Play();
    // The refs are looked up again when the call runs, as the tool or the step may be gone by
    // then. FinishDelay is 0.1 s longer than AssemblyStep::MoveTime, which gives the part time to
    // land before the dust rises and the step ends.
    Ref<AssemblyTool> self(this);
    Ref<AssemblyStep> fitted(step);
    Loom::LoomDelayed::Call(FinishDelay,
                            [self, fitted]
                            {
                                AssemblyTool* tool = self.Get();
                                if (!tool) return;
                                ParticleSystem* dust = tool->fitEffect.Get();
                                if (const AssemblyStep* place = fitted.Get(); dust && place)
                                {
                                    dust->GetTransform().SetPosition(place->GetTransform().GetPosition());
                                    dust->Play();
                                }
                                tool->ToolActionStart();
                                tool->ToolActionFinish();
                            });
}

void AssemblyTool::ToolActionFinish()
{
    // The flag is cleared before the base class ends the step, and the arrow is placed last so
    // that it marks the part of the step that follows.
    _fitting = false;
    ToolBase::ToolActionFinish();
    UpdateToolPosition();
}

void AssemblyTool::Reflect(TypeBuilder<AssemblyTool>& aType)
{
    aType.Base<ToolBase>()
        .Field("arrowModel", &AssemblyTool::arrowModel)
        .Field("fitSound", &AssemblyTool::fitSound)
        .Field("fitEffect", &AssemblyTool::fitEffect);
}
} // namespace Kiln
