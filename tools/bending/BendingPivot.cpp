/*
 * Hands the joint's transform to the bender whose tagged collider enters the trigger, looking for
 * the BenderTool from the collider's object up through its parents.
 */
#include "tools/bending/BendingPivot.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "tools/bending/BenderTool.h"

namespace Kiln
{
using namespace Anvil;

void BendingPivot::OnTriggerEnter(Collider& aOther)
{
    if (!aOther.GetGameObject().CompareTag(BenderTag)) return;
    // With no tool found, nothing changes.
    if (BenderTool* bender = aOther.GetGameObject().GetComponentInParent<BenderTool>())
        bender->SetUpBendPivot(&GetTransform());
}

void BendingPivot::Reflect(TypeBuilder<BendingPivot>& aType)
{
    aType.Base<Component>().Field("IsInverted", &BendingPivot::IsInverted);
}
} // namespace Kiln
