#pragma once
// Brash: a free brush cursor. While the pointer is held the object follows it
// at `distance` world units in front of the main camera and the progress
// bar's segment animates; otherwise the animation stops. It reads the pointer
// directly (no tool gating). Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Kiln
{
class ProgressBar;

class Brash : public Anvil::Component
{
  public:
    float distance = 10.f; // depth in front of the camera, in world units

    void Start() override;
    void Update() override;
    [[nodiscard]] ProgressBar* Bar() const { return progressBar.Get(); }

    static void Reflect(Anvil::TypeBuilder<Brash>& aType);

  private:
    Anvil::Ref<ProgressBar> progressBar;
};
} // namespace Kiln
