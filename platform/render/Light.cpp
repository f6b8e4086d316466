/*
 * Keeps a registry of enabled lights and the ambient colour in the current Context, and turns each
 * light into plain data for rendering. OnEnable adds a light, while OnDisable and the destructor
 * both remove it, so no pointer to a destroyed light stays behind.
 */
#include "platform/render/Light.h"

#include "platform/base/Context.h"

#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Anvil
{
namespace
{
struct LightRegistryState
{
    std::vector<Light*> all;
    Color ambient = Light::DefaultAmbient();
};
std::vector<Light*>& LightRegistry()
{
    return Context::Current().Get<LightRegistryState>().all;
}
} // namespace

Light::~Light()
{
    std::erase(LightRegistry(), this);
}

void Light::OnEnable()
{
    // Enabling twice must not list a light twice, or it would be returned and applied twice.
    if (std::find(LightRegistry().begin(), LightRegistry().end(), this) == LightRegistry().end())
        LightRegistry().push_back(this);
}

void Light::OnDisable()
{
    std::erase(LightRegistry(), this);
}

std::vector<Light*> Light::AllLights()
{
    // A copy is returned, so a caller may enable or disable lights while walking it.
    std::vector<Light*> out;
    for (Light* l : LightRegistry())
        if (l->IsAlive() && l->IsActiveAndEnabled()) out.push_back(l);
    return out;
}

Color Light::Ambient()
{
    return Context::Current().Get<LightRegistryState>().ambient;
}

void Light::SetAmbient(const Color& aColor)
{
    Context::Current().Get<LightRegistryState>().ambient = aColor;
}

DirectionalLight Light::BuildData() const
{
    // Strength is stored as set and limited only here: 1.4 reaches the shader data as 1, while
    // GetShadowStrength() still says 1.4.
    return {GetTransform().Forward(), _color, _intensity, _shadows, Math::Clamp01(_shadowStrength)};
}

void Light::Reflect(TypeBuilder<Light>& aType)
{
    aType.Base<Component>()
        .Field("color", &Light::_color)
        .Field("intensity", &Light::_intensity)
        .Field("shadows", &Light::_shadows)
        .Field("shadowStrength", &Light::_shadowStrength);
}
} // namespace Anvil
