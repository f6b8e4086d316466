#include "gameplay/scoring/StarSequencer.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <vector>

namespace Kiln
{
using namespace Anvil;

void StarSequencer::Reflect(TypeBuilder<StarSequencer>& aType)
{
    aType.Field("waitTime", &StarSequencer::waitTime);
}

void StarSequencer::ShowStars(int aCount)
{
    for (Transform* child : GetTransform().Children())
        child->GetGameObject().SetActive(false);
    if (_reveal) StopRoutine(_reveal);
    _reveal = 0;
    if (aCount <= 0) return;
    // Routines of an inactive object would never run; the stars are then shown when it is next asked.
    if (!GetGameObject().ActiveInHierarchy()) return;
    _reveal = StartRoutine(Reveal(aCount));
}

Routine StarSequencer::Reveal(int aCount)
{
    const int count = std::min(aCount, static_cast<int>(GetTransform().Children().size()));
    for (int i = 0; i < count; ++i)
    {
        // The children may change while the stars come in: look each one up afresh.
        const std::vector<Transform*>& children = GetTransform().Children();
        if (i >= static_cast<int>(children.size())) break;
        children[static_cast<std::size_t>(i)]->GetGameObject().SetActive(true);
        co_await Seconds{waitTime};
    }
    _reveal = 0;
}

int StarSequencer::ShownCount() const
{
    const std::vector<Transform*>& children = GetTransform().Children();
    return static_cast<int>(std::count_if(children.begin(), children.end(),
                                          [](const Transform* aChild)
                                          { return aChild->GetGameObject().ActiveSelf(); }));
}
} // namespace Kiln
