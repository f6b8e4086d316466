#pragma once
// LoopTween: a designer-placed looping motion of its own object (spin, bob
// or pulse), for props and showcase scenes. It starts in Start and ends
// with the object (the tween is bound to its liveness).
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace Workbench
{
class LoopTween : public Anvil::Component
{
  public:
    enum class Motion
    {
        Spin,  // rotate by `amount` degrees (Euler) per loop
        Bob,   // move by `amount` and back
        Pulse, // scale by `amount` (added to the scale) and back
    };

    Motion motion = Motion::Spin;
    Anvil::Vector3 amount{0, 360, 0};
    float duration = 2.f;
    float delay = 0.f;

    void Start() override;
    void OnDestroy() override { _tween.Kill(); }
    [[nodiscard]] bool Ticks() const override { return false; }
    [[nodiscard]] const Anvil::Tween& Running() const { return _tween; }

    static void Reflect(Anvil::TypeBuilder<LoopTween>& aType);

  private:
    Anvil::Tween _tween;
};
} // namespace Workbench
