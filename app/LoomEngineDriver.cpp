/*
 * Passes the scene's frame and fixed-step callbacks on to the static Loom engine.
 */
#include "app/LoomEngineDriver.h"

#include "core/engine/LoomEngine.h"

namespace Workbench
{
void LoomEngineDriver::Update()
{
    Loom::LoomEngine::Execute();
}
void LoomEngineDriver::FixedUpdate()
{
    Loom::LoomEngine::ExecuteFixed();
}
} // namespace Workbench
