/*
 * Makes the effect components known by name and adds the shader alias that
 * ModelFadeController::Awake asks for, so it should run before such a model wakes.
 */
#include "tools/effects/Effects.h"

#include "platform/render/Shader.h"
#include "platform/scene/RefField.h"

namespace Kiln
{
void RegisterEffectsTypes()
{
    Anvil::Shader::AddAlias(ModelFadeController::FadeShader, "Stipple");
    Anvil::RegisterComponent<ControlFX>("ControlFX");
    Anvil::RegisterComponent<SetRenderQueue>("SetRenderQueue");
    Anvil::RegisterComponent<ModelFadeController>("ModelFadeController");
    Anvil::RegisterComponent<MaskControl>("MaskControl");
}
} // namespace Kiln
