#include "tools/ToolsTypes.h"

#include "platform/scene/RefField.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/CameraShake.h"
#include "tools/base/PathFollower.h"
#include "tools/base/ToolBase.h"
#include "tools/base/TrailController.h"
#include "tools/base/TrailSaver.h"

namespace Kiln
{
void RegisterToolsTypes()
{
    using Anvil::RegisterComponent;

    RegisterComponent<ToolBase>("ToolBase");
    RegisterComponent<PathFollower>("PathFollower");
    RegisterComponent<ArrowIndicator>("ArrowIndicator");
    RegisterComponent<CameraShake>("CameraShake");
    RegisterComponent<TrailController>("TrailController");
    RegisterComponent<TrailSaver>("TrailSaver");
}
} // namespace Kiln
