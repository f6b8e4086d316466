/*
 * Switches a step's zone collider, finds its path, and hides the step on completion if it is
 * marked for that.
 */
#include "gameplay/workobjects/ToolStepTrigger.h"

#include "platform/path/PathCreator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"

namespace Kiln
{
using namespace Anvil;

void ToolStepTrigger::ToggleStepTrigger(bool aToggle)
{
    if (Collider* collider = GetGameObject().GetComponentInChildren<Collider>(true))
        collider->SetEnabled(aToggle);
}

bool ToolStepTrigger::Complete()
{
    // False leaves the step visible; ActivityController ignores the result and hides finished
    // steps when the tool asks for the next one.
    if (!withinTrigger) return false;
    GetGameObject().SetActive(false);
    return true;
}

PathCreator* ToolStepTrigger::Path() const
{
    return GetGameObject().GetComponent<PathCreator>();
}

void ToolStepTrigger::Reflect(TypeBuilder<ToolStepTrigger>& aType)
{
    aType.Base<Component>()
        .Field("renderTarget", &ToolStepTrigger::renderTarget)
        .Field("withinTrigger", &ToolStepTrigger::withinTrigger);
}
} // namespace Kiln
