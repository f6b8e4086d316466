/*
 * Turns the pencil's trigger contacts into line emission, with withinPencilZone as the shared
 * state that decides whether a contact is a change.
 */
#include "tools/marking/PencilZone.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "tools/base/TrailController.h"

namespace Kiln
{
using namespace Anvil;

void PencilZone::SetWithinPencilZone(bool aValue)
{
    // OnTriggerStay repeats while contact lasts, so without this check emission would be switched
    // on again each time.
    if (aValue == withinPencilZone) return;
    withinPencilZone = aValue;
    TrailController* line = trail.Get();
    if (!line) return;
    // The segment is baked before emission is switched off.
    if (!aValue) line->SolidifyTrail();
    line->Emission(aValue, 0.f);
}

void PencilZone::ReadyToDraw()
{
    // SetWithinPencilZone ignores an unchanged value, so a line that must start while already
    // inside a zone needs this direct call.
    if (!withinPencilZone) return;
    if (TrailController* line = trail.Get()) line->Emission(true, 0.f);
}

void PencilZone::OnTriggerStay(Collider& aOther)
{
    if (aOther.GetGameObject().CompareTag(ZoneTag)) SetWithinPencilZone(true);
}

void PencilZone::OnTriggerExit(Collider& aOther)
{
    if (aOther.GetGameObject().CompareTag(ZoneTag)) SetWithinPencilZone(false);
}

void PencilZone::Reflect(TypeBuilder<PencilZone>& aType)
{
    aType.Base<Component>().Field("trail", &PencilZone::trail);
}
} // namespace Kiln
