#pragma once
// ModelFadeController: prepares a model for fading. When it wakes, every
// material of every skinned mesh renderer among its children (inactive ones
// too, so a part shown later fades with the rest) switches to the
// stipple-transparency shader (FadeShader, the engine's "Stipple") with
// "_Transparency" 0, so the orders' fades can animate "_Transparency".
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Kiln
{
class ModelFadeController : public Anvil::Component
{
  public:
    static constexpr const char* FadeShader = "Vellum/Diffuse (Stipple Transparency)";

    [[nodiscard]] bool Ticks() const override { return false; }
    void Awake() override;
    static void Reflect(Anvil::TypeBuilder<ModelFadeController>&) {}
};
} // namespace Kiln
