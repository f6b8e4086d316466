#include "platform/render/Light.h"

#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Anvil
{
namespace
{
std::vector<Light*>& LightRegistry()
{
    static std::vector<Light*> all;
    return all;
}
Color gAmbient{0.35f, 0.35f, 0.4f, 1.f};
} // namespace

Light::~Light()
{
    std::erase(LightRegistry(), this);
}

void Light::OnEnable()
{
    if (std::find(LightRegistry().begin(), LightRegistry().end(), this) == LightRegistry().end())
        LightRegistry().push_back(this);
}

void Light::OnDisable()
{
    std::erase(LightRegistry(), this);
}

std::vector<Light*> Light::AllLights()
{
    std::vector<Light*> out;
    for (Light* l : LightRegistry())
        if (l->IsAlive() && l->IsActiveAndEnabled()) out.push_back(l);
    return out;
}

Color Light::Ambient()
{
    return gAmbient;
}

void Light::SetAmbient(const Color& aColor)
{
    gAmbient = aColor;
}

DirectionalLight Light::BuildData() const
{
    return {GetTransform().Forward(), _color, _intensity};
}

void Light::Reflect(TypeBuilder<Light>& aType)
{
    aType.Base<Component>().Field("color", &Light::_color).Field("intensity", &Light::_intensity);
}
} // namespace Anvil
