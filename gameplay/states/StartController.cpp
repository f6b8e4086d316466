/*
 * Applies StartRotation once in Start, replacing the rotation the transform had.
 */
#include "gameplay/states/StartController.h"

#include "platform/scene/Transform.h"

namespace Kiln
{
void StartController::Start()
{
    GetTransform().SetRotation(StartRotation);
}
} // namespace Kiln
