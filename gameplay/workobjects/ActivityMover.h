#pragma once
// ActivityMover: turns the work piece for the saw. Every successful cut
// counts; after `rotateAfterSteps` of them each of `rotationTargets` turns by
// `rotationValue` (Euler degrees, over half a second) and the count starts
// again. With the default of 2 the piece turns after every second cut.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Anvil
{
class Transform;
}

namespace Kiln
{
class ActivityMover : public Anvil::Component
{
  public:
    static constexpr float TurnTime = 0.5f;

    std::vector<Anvil::Ref<Anvil::Transform>> rotationTargets;
    Anvil::Vector3 rotationValue{0.f, 0.f, 0.f}; // added per turn
    int stepCount = 0;                           // cuts since the last turn
    int rotateAfterSteps = 2;

    // One successful cut; true when the piece was turned.
    bool SuccessfulRotateActivity();

    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<ActivityMover>& aType);
};
} // namespace Kiln
