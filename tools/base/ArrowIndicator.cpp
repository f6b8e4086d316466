/*
 * Paints a set of renderers in one of a few colours and remembers the index, which IsPerfect
 * reads. EvaluateIndicatorColor turns a distance into an index and, like Awake and the tools, goes
 * through SetIndicatorColor, which checks the index before anything changes.
 */
#include "tools/base/ArrowIndicator.h"

#include "core/log/L.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"

#include <string>

namespace Kiln
{
using namespace Anvil;

void ArrowIndicator::Awake()
{
    SetIndicatorColor(Perfect);
}

void ArrowIndicator::SetIndicatorColor(int aColorIndex)
{
    if (aColorIndex < 0 || aColorIndex >= static_cast<int>(colors.size()))
    {
        Loom::L::Warning("ArrowIndicator on \"" + GetGameObject().GetName() + "\" has no colour " +
                         std::to_string(aColorIndex) + " (it has " + std::to_string(colors.size()) + ")");
        return;
    }
    const Color& color = colors[static_cast<std::size_t>(aColorIndex)];
    // Empty refs and renderers without a material are skipped, and the index is recorded all the
    // same.
    for (const Ref<Renderer>& indicator : indicators)
        if (Renderer* renderer = indicator.Get())
            if (Material* material = renderer->GetMaterial()) material->SetColor("_Color", color);
    lastColorIndex = aColorIndex;
}

int ArrowIndicator::ColorForDistance(float aDistance)
{
    if (aDistance <= OffDistance) return Off;
    if (aDistance <= NearDistance) return Near;
    return Perfect;
}

void ArrowIndicator::EvaluateIndicatorColor(const Vector3& aOtherPosition)
{
    SetIndicatorColor(ColorForDistance(Math::Distance(aOtherPosition, GetTransform().GetPosition())));
}

void ArrowIndicator::Reflect(TypeBuilder<ArrowIndicator>& aType)
{
    aType.Base<Component>()
        .Field("indicators", &ArrowIndicator::indicators)
        .Field("colors", &ArrowIndicator::colors)
        .Field("lastColorIndex", &ArrowIndicator::lastColorIndex);
}
} // namespace Kiln
