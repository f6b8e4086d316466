#pragma once
// CameraShake: shakes whichever virtual camera is live while a tool works.
//
// The component sits on the main camera's object beside its CameraBrain; when
// it starts it keeps that camera's transform and brain as the shared state of
// the game run (in the engine context), so Shake can be called from anywhere.
// With no CameraShake started, Shake takes the main camera's brain.
//
// Shake(duration, power) sets the noise gain of the live camera's noise stage
// to power and puts it back to 0 after duration seconds of scaled time. An
// earlier reset is not cancelled by a later shake: it still falls due on its
// camera. Shake(0, 0) stops the live camera's shake at once. A power that is
// not a finite number shakes nothing; a negative or non-finite duration
// stops at once. Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Anvil
{
class CameraBrain;
class Transform;
} // namespace Anvil

namespace Kiln
{
class CameraShake : public Anvil::Component
{
  public:
    static void Shake(float aDuration, float aPower);

    // The shared state: the camera's transform and brain, or null.
    [[nodiscard]] static Anvil::Transform* CameraTransform();
    [[nodiscard]] static Anvil::CameraBrain* Brain();

    void Start() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<CameraShake>& aType);
};
} // namespace Kiln
