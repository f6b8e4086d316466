#include "tools/assembly/AssemblyStep.h"

#include "core/log/L.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace Kiln
{
using namespace Anvil;

void AssemblyStep::MoveObject()
{
    Transform* part = refPart.Get();
    if (Loom::L::Assert(part == nullptr,
                        "AssemblyStep \"" + GetGameObject().GetName() + "\" has no part to fit"))
        return;
    const Transform& place = GetTransform();
    TweenMove(*part, place.GetPosition(), MoveTime);
    // A full turn about the vertical axis on top of the place's rotation, the shortest way: the
    // part ends in the place's orientation.
    TweenRotate(*part, place.GetRotation() * Math::AngleAxis(360.f, {0, 1, 0}), MoveTime);
}

void AssemblyStep::Reflect(TypeBuilder<AssemblyStep>& aType)
{
    aType.Base<ToolStepTrigger>().Field("refPart", &AssemblyStep::refPart);
}
} // namespace Kiln
