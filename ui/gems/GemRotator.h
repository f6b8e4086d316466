#pragma once
// GemRotator: makes a collectible gem of a level bob up and down and swing
// about its vertical axis, each gem from its own random phase.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Kiln
{
class GemRotator : public Anvil::Component
{
  public:
    // One cosine motion: offset + cos(time * speed) * amplitude.
    struct AnimItem
    {
        float speed = 0.f;
        float amplitude = 0.f;
        float offset = 1.f;
        [[nodiscard]] float At(float aTime) const;
        static void Reflect(Anvil::TypeBuilder<AnimItem>& aType);
    };

    AnimItem levitation; // local y position
    AnimItem rotation;   // local y angle in degrees

    void Awake() override;
    void Update() override;

    static void Reflect(Anvil::TypeBuilder<GemRotator>& aType);

  private:
    float _time = 0.f;
};
} // namespace Kiln
