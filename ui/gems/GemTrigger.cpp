/*
 * Answers a collider entering the gem by spawning a coin label of 1 at that collider's position,
 * then deactivating the gem.
 */
#include "ui/gems/GemTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "shell/menu/Menu.h"
#include "ui/flyinglabels/FlyingLabelsController.h"

namespace Kiln
{
void GemTrigger::OnTriggerEnter(Anvil::Collider& aOther)
{
    if (auto* labels = MenuController<FlyingLabelsController>())
        labels->SpawnLabel(1, aOther.GetTransform().GetPosition(), LabelKind::Coin,
                           FlyingLabelsController::ValueMode::Add);
    // Outside the if, so the gem goes even without a label controller.
    GetGameObject().SetActive(false);
}
} // namespace Kiln
