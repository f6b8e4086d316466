/*
 * Builds tweens for a button trigger in two forms, one starting from the current value and one
 * from a given value. Both forms of a property meet in one call, where a null start pointer means
 * "from where it is now". Alpha is tweened here through the trigger, while position and scale are
 * handed to TransformTween.
 */
#include "ui/buttons/UIButtonTriggerExtension.h"

#include "core/log/L.h"
#include "platform/tween/TransformTweens.h"
#include "ui/buttons/UIButtonTrigger.h"

namespace Kiln
{
using namespace Anvil;

namespace
{
Tween TriggerExtensionAlpha(UIButtonTrigger* aTarget, const float* aFrom, float aTo, float aDuration)
{
    if (Loom::L::Assert(aTarget == nullptr, "UIButtonTriggerExtension.DoAlpha: no target to tween"))
        return {};
    // Applied during this call, not when the tween begins to move: a fade from 0 with a delay
    // added afterwards already shows alpha 0 while it waits.
    if (aFrom) aTarget->SetAlpha(*aFrom);
    return TweenAlpha(
        *aTarget, [aTarget] { return aTarget->Alpha(); },
        [aTarget](float aValue) { aTarget->SetAlpha(aValue); }, aTo, aDuration);
}

// Passes a null target on as a null transform, so position and scale leave that case to
// TransformTween.
Transform* TriggerExtensionTransform(UIButtonTrigger* aTarget)
{
    return aTarget ? aTarget->TriggerTransform() : nullptr;
}
} // namespace

Tween UIButtonTriggerExtension::DoAlpha(UIButtonTrigger* aTarget, float aAlpha, float aDuration)
{
    return TriggerExtensionAlpha(aTarget, nullptr, aAlpha, aDuration);
}

Tween UIButtonTriggerExtension::DoAlpha(UIButtonTrigger* aTarget, float aFromAlpha, float aToAlpha,
                                        float aDuration)
{
    // The address of a parameter is fine here, since the helper reads it before returning and its
    // lambdas do not capture it.
    return TriggerExtensionAlpha(aTarget, &aFromAlpha, aToAlpha, aDuration);
}

Tween UIButtonTriggerExtension::DoPosition(UIButtonTrigger* aTarget, const Vector3& aPosition,
                                           float aDuration)
{
    return TransformTween::Position(TriggerExtensionTransform(aTarget), nullptr, aPosition, aDuration,
                                    "UIButtonTriggerExtension.DoPosition");
}

Tween UIButtonTriggerExtension::DoPosition(UIButtonTrigger* aTarget, const Vector3& aFromPosition,
                                           const Vector3& aToPosition, float aDuration)
{
    return TransformTween::Position(TriggerExtensionTransform(aTarget), &aFromPosition, aToPosition,
                                    aDuration, "UIButtonTriggerExtension.DoPosition");
}

Tween UIButtonTriggerExtension::DoScale(UIButtonTrigger* aTarget, const Vector3& aScale, float aDuration)
{
    return TransformTween::Scale(TriggerExtensionTransform(aTarget), nullptr, aScale, aDuration,
                                 "UIButtonTriggerExtension.DoScale");
}

Tween UIButtonTriggerExtension::DoScale(UIButtonTrigger* aTarget, const Vector3& aFromScale,
                                        const Vector3& aToScale, float aDuration)
{
    return TransformTween::Scale(TriggerExtensionTransform(aTarget), &aFromScale, aToScale, aDuration,
                                 "UIButtonTriggerExtension.DoScale");
}
} // namespace Kiln
