/*
 * Places the pointer mark's object at a given world point; showing and hiding it are left to the
 * caller.
 */
#include "tools/drill/TragetPointer.h"

#include "platform/scene/Transform.h"

namespace Kiln
{
void TragetPointer::MovePointer(const Anvil::Vector3& aPoint)
{
    GetTransform().SetPosition(aPoint);
}

void TragetPointer::Reflect(Anvil::TypeBuilder<TragetPointer>& aType)
{
    aType.Base<Anvil::Component>();
}
} // namespace Kiln
