#pragma once
// Visual effects that designers put on scene objects to shape what the
// player sees while working: ControlFX (particles while touching, pieces the
// drill frees), SetRenderQueue (draw order per material slot),
// ModelFadeController (models ready to fade), MaskControl (a see-through
// mask where something blocks the view of the target). The camera's
// post-processing and its volumes are the engine's (platform/postfx).
// Everything runs on the main thread in the frame's Update (ControlFX,
// MaskControl), the physics step's trigger callbacks (ControlFX) or Awake.
#include "tools/effects/ControlFX.h"
#include "tools/effects/MaskControl.h"
#include "tools/effects/ModelFadeController.h"
#include "tools/effects/SetRenderQueue.h"

namespace Kiln
{
// Registers the effect components, and the fade shader's name as the engine's stipple shader.
void RegisterEffectsTypes();
} // namespace Kiln
