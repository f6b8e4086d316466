/*
 * Removes a guide line after a number of camera steps that depends on the count when it started.
 * Starting at count 1, it aims at 4 - 1 = 3 and goes on the first frame the count is 3.
 */
#include "tools/marking/ControlLine.h"

#include "gameplay/states/StageController.h"
#include "platform/scene/GameObject.h"

namespace Kiln
{
using namespace Anvil;

void ControlLine::Start()
{
    const StageController* stage = StageController::Instance();
    _stepLine = Steps - (stage ? stage->NumStepCamera : 0);
}

void ControlLine::Update()
{
    const StageController* stage = StageController::Instance();
    if (stage && _stepLine == stage->NumStepCamera) Object::Destroy(&GetGameObject());
}

void ControlLine::Reflect(TypeBuilder<ControlLine>& aType)
{
    aType.Base<Component>();
}
} // namespace Kiln
