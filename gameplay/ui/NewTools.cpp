/*
 * Destroys its whole game object on request, not just this component.
 */
#include "gameplay/ui/NewTools.h"

#include "platform/scene/GameObject.h"

namespace Kiln
{
void NewTools::DestroyUI()
{
    Anvil::Object::Destroy(&GetGameObject());
}
} // namespace Kiln
