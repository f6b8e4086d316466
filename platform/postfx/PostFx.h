#pragma once
// Post-processing: how a camera's picture is finished, and how its look
// changes as it moves through the scene.
//
// PostProcessProfile (a data asset) holds thirteen effect groups, each an
// enabled flag and settings (PostProcessModels.h). PostProcessLayer on a
// camera renders the camera's picture through a profile after the scene is
// drawn (an image effect of the render system): bloom, then the grading pass
// (colour grading, vignette, grain, chromatic aberration, dithering, the user
// lookup texture) in PostProcessPasses, from the shader files under
// Shaders/PostFX. PostProcessVolume is a trigger zone (sphere or box, inner
// and outer shape) with a profile of its own; PostProcessVolumeReceiver, on
// the camera, blends the camera's copy of its profile towards a volume's as
// the camera moves in (PostProcessBlend: continuous settings lerped by how
// deep it is, discrete ones taken) and back to the designer's when it leaves.
// Blending and copying are CPU work on plain values, testable headless; the
// passes need a backend that draws. Ownership: profiles are shared values;
// the receiver's copy belongs to it and the layer. The blend runs in the
// physics step (trigger callbacks), the passes in the Render stage.
#include "platform/postfx/GradingMath.h"
#include "platform/postfx/PostProcessLayer.h"
#include "platform/postfx/PostProcessModels.h"
#include "platform/postfx/PostProcessPasses.h"
#include "platform/postfx/PostProcessProfile.h"
#include "platform/postfx/PostProcessVolume.h"
#include "platform/postfx/PostProcessVolumeReceiver.h"

namespace Anvil
{
// Registers the profile, its records, the components and their enums with the type registry.
void RegisterPostFxTypes();
} // namespace Anvil
