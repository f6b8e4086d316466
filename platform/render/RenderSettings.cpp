/*
 * Keeps a per-Context stack of enabled settings components and writes the top one into the global
 * ambient colour and render quality. Enabling pushes and applies; disabling the top one applies
 * the one below it, or the defaults when none is left.
 */
#include "platform/render/RenderSettings.h"

#include "platform/base/Context.h"
#include "platform/render/Light.h"

#include <algorithm>

namespace Anvil
{
namespace
{
struct RenderSettingsState
{
    std::vector<const RenderSettings*> enabled; // in enable order; the last is in force
};
std::vector<const RenderSettings*>& EnabledRenderSettings()
{
    return Context::Current().Get<RenderSettingsState>().enabled;
}
} // namespace

void RenderSettings::Apply() const
{
    Light::SetAmbient(_ambientColor);
    RenderQuality& q = RenderSystem::Quality();
    // Limits are put on the values as they are written out, and the component's own fields stay as
    // loaded: antiAliasing 0 is applied as 1.
    q.antiAliasing = std::clamp(_antiAliasing, 1, 8);
    q.shadows = _shadows;
    q.shadow.resolution = std::clamp(_shadowResolution, 16, 4096);
    q.shadow.distance = std::max(_shadowDistance, 0.f);
    q.shadow.softness = std::max(_shadowSoftness, 0.f);
    q.shadow.depthBias = _shadowBias;
    q.shadow.normalOffset = _shadowNormalOffset;
}

void RenderSettings::OnEnable()
{
    auto& enabled = EnabledRenderSettings();
    // Removing it first keeps each component in the list once, and moves it to the top.
    std::erase(enabled, this);
    enabled.push_back(this);
    Apply();
}

void RenderSettings::OnDisable()
{
    auto& enabled = EnabledRenderSettings();
    // Must be read before the erase below, which would remove the evidence. With A then B enabled,
    // disabling A changes nothing, while disabling B applies A again.
    const bool inForce = !enabled.empty() && enabled.back() == this;
    std::erase(enabled, this);
    if (!inForce) return;
    if (!enabled.empty())
        enabled.back()->Apply();
    else
    {
        // Resets the whole quality record, including values that other code set through Quality().
        RenderSystem::Quality() = {};
        Light::SetAmbient(Light::DefaultAmbient());
    }
}

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& aType)
{
    aType.Base<Component>()
        .Field("ambientColor", &RenderSettings::_ambientColor)
        .Field("antiAliasing", &RenderSettings::_antiAliasing)
        .Field("shadows", &RenderSettings::_shadows)
        .Field("shadowResolution", &RenderSettings::_shadowResolution)
        .Field("shadowDistance", &RenderSettings::_shadowDistance)
        .Field("shadowSoftness", &RenderSettings::_shadowSoftness)
        .Field("shadowBias", &RenderSettings::_shadowBias)
        .Field("shadowNormalOffset", &RenderSettings::_shadowNormalOffset);
}
} // namespace Anvil
