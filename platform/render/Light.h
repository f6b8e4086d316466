#pragma once
// Light: a directional light shining along its transform's forward (+Z).
// The render system lights every camera with the enabled lights (the
// backends use the first two) and the scene ambient colour.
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
    [[nodiscard]] DirectionalLight BuildData() const;

    // Enabled lights on active objects, in enable order.
    [[nodiscard]] static std::vector<Light*> AllLights();
    // Scene ambient colour (one for all scenes).
    [[nodiscard]] static Color Ambient();
    static void SetAmbient(const Color& aColor);

    [[nodiscard]] bool Ticks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Light>& aType);

  private:
    Color _color = Color::White();
    float _intensity = 1.f;
};
} // namespace Anvil
