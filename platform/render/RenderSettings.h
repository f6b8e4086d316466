#pragma once
// RenderSettings: a scene's look and the frame's quality, as designer data.
//
// When it is enabled it sets the ambient colour (Light::SetAmbient) and the
// render quality (RenderSystem::Quality: anti-aliasing, shadows and their
// map); the last one enabled wins. When the one in force is disabled (its
// scene unloads), the defaults come back. Put one in each scene that wants
// its own look:
//   {"type": "RenderSettings", "ambientColor": "#5a5048", "antiAliasing": 4,
//    "shadowResolution": 512, "shadowSoftness": 1.5}
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Component.h"

namespace Anvil
{
class RenderSettings : public Component
{
  public:
    // Writes this component's values into the frame's quality and ambient.
    void Apply() const;

    [[nodiscard]] bool Ticks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<RenderSettings>& aType);

  private:
    Color _ambientColor = Light::DefaultAmbient();
    int _antiAliasing = 4;
    bool _shadows = true;
    int _shadowResolution = 512;
    float _shadowDistance = 30.f;
    float _shadowSoftness = 1.5f;
    float _shadowBias = 0.0015f;
    float _shadowNormalOffset = 0.02f;
};
} // namespace Anvil
