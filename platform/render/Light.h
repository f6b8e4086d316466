#pragma once
// Light: a directional light shining along its transform's forward (+Z).
// The render system lights every camera with the enabled lights (the
// backends use the first two) and the scene ambient colour. The first light
// with shadows is the key light: it goes first and casts the one shadow map
// (see ShadowPass); Soft filters its edge, Hard does not.
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Anvil
{
class Light : public Component
{
  public:
    ~Light() override;

    [[nodiscard]] Color GetColor() const { return _color; }
    void SetColor(const Color& aColor) { _color = aColor; }
    [[nodiscard]] float GetIntensity() const { return _intensity; }
    void SetIntensity(float aIntensity) { _intensity = aIntensity; }
    [[nodiscard]] LightShadows GetShadows() const { return _shadows; }
    void SetShadows(LightShadows aShadows) { _shadows = aShadows; }
    [[nodiscard]] float GetShadowStrength() const { return _shadowStrength; }
    void SetShadowStrength(float aStrength) { _shadowStrength = aStrength; }
    [[nodiscard]] DirectionalLight BuildData() const;

    // Enabled lights on active objects, in enable order.
    [[nodiscard]] static std::vector<Light*> AllLights();
    // Scene ambient colour (one for all scenes).
    [[nodiscard]] static Color Ambient();
    static void SetAmbient(const Color& aColor);
    // The ambient colour of a scene that sets none.
    [[nodiscard]] static Color DefaultAmbient() { return {0.35f, 0.35f, 0.4f, 1.f}; }

    [[nodiscard]] bool Ticks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Light>& aType);

  private:
    Color _color = Color::White();
    float _intensity = 1.f;
    LightShadows _shadows = LightShadows::None;
    float _shadowStrength = 0.7f;
};
} // namespace Anvil
