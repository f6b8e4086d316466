#pragma once
// RandomSvarka: gives a weld bead placed in a scene a random spin about its
// axis when it starts (a whole number of degrees in [0, 360) about x, with the
// bead laid on its side by -90 degrees about z), so a row of beads never
// repeats. Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Kiln
{
class RandomSvarka : public Anvil::Component
{
  public:
    static constexpr float LayDegrees = -90.f;

    // The local rotation of a bead with a random spin.
    [[nodiscard]] static Anvil::Quaternion RandomSpin();

    void Start() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<RandomSvarka>& aType);
};
} // namespace Kiln
