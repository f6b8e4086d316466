/*
 * Gives a bead its random lie: Start applies it once to a bead with this component, and WeldTool
 * calls RandomSpin for beads it lays.
 */
#include "tools/welding/RandomSvarka.h"

#include "core/extensions/LoomRandom.h"
#include "platform/scene/Transform.h"

namespace Kiln
{
using namespace Anvil;

Quaternion RandomSvarka::RandomSpin()
{
    return Math::Euler(static_cast<float>(Loom::LoomRandom::Range(0, 359)), 0.f, LayDegrees);
}

void RandomSvarka::Start()
{
    GetTransform().SetLocalRotation(RandomSpin());
}

void RandomSvarka::Reflect(TypeBuilder<RandomSvarka>& aType)
{
    aType.Base<Component>();
}
} // namespace Kiln
