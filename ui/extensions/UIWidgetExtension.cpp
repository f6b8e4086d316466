/*
 * Builds alpha, position and scale tweens for widgets. The public overloads come in pairs that
 * differ in whether a start value is given; both forward to one helper per property, which checks
 * the target, applies the start value if there is one, and creates the tween. The start value
 * travels as a pointer, so null means "begin at the current value" and a real 0 stays usable.
 */
#include "ui/extensions/UIWidgetExtension.h"

#include "core/log/L.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UIWidget.h"

#include <string>

namespace Kiln
{
using namespace Anvil;

namespace
{
bool WidgetExtensionMissing(const void* aTarget, const char* aWho)
{
    // True when the target is null; callers then return an empty tween before touching it.
    return Loom::L::Assert(aTarget == nullptr, std::string(aWho) + ": no target to tween");
}

Tween WidgetExtensionAlpha(UIWidget* aTarget, const float* aFrom, float aTo, float aDuration)
{
    if (WidgetExtensionMissing(aTarget, "UIWidgetExtension.DoAlpha")) return {};
    // Read here and not kept, so callers may pass the address of their own parameter. With a
    // current alpha of 0.3, a null aFrom fades from 0.3, while 0 makes the widget jump to 0 first.
    if (aFrom) aTarget->SetAlpha(*aFrom);
    // The lambdas hold the bare pointer; the target is also passed as the first argument, which
    // ties the tween to the widget's lifetime.
    return TweenAlpha(
        *aTarget, [aTarget] { return aTarget->Alpha(); },
        [aTarget](float aValue) { aTarget->SetAlpha(aValue); }, aTo, aDuration);
}
} // namespace

namespace TransformTween
{
// aWho only names the caller in the assertion text; the motion is in the parent's space, as the
// start value is a local position.
Tween Position(Transform* aTarget, const Vector3* aFrom, const Vector3& aTo, float aDuration,
               const char* aWho)
{
    if (WidgetExtensionMissing(aTarget, aWho)) return {};
    if (aFrom) aTarget->SetLocalPosition(*aFrom);
    return TweenMoveLocal(*aTarget, aTo, aDuration);
}

Tween Scale(Transform* aTarget, const Vector3* aFrom, const Vector3& aTo, float aDuration, const char* aWho)
{
    if (WidgetExtensionMissing(aTarget, aWho)) return {};
    // Applied before the tween is created, so a delay added by the caller shows the start scale
    // while waiting.
    if (aFrom) aTarget->SetLocalScale(*aFrom);
    return TweenScale(*aTarget, aTo, aDuration);
}
} // namespace TransformTween

Tween UIWidgetExtension::DoAlpha(UIWidget* aTarget, float aAlpha, float aDuration)
{
    return WidgetExtensionAlpha(aTarget, nullptr, aAlpha, aDuration);
}

Tween UIWidgetExtension::DoAlpha(UIWidget* aTarget, float aFromAlpha, float aToAlpha, float aDuration)
{
    return WidgetExtensionAlpha(aTarget, &aFromAlpha, aToAlpha, aDuration);
}

Tween UIWidgetExtension::DoPosition(UIWidget* aTarget, const Vector3& aPosition, float aDuration)
{
    // A null widget becomes a null transform here, since calling GetTransform on it would be
    // undefined; the helper then asserts.
    return TransformTween::Position(aTarget ? &aTarget->GetTransform() : nullptr, nullptr, aPosition,
                                    aDuration, "UIWidgetExtension.DoPosition");
}

Tween UIWidgetExtension::DoPosition(UIWidget* aTarget, const Vector3& aFromPosition,
                                    const Vector3& aToPosition, float aDuration)
{
    return TransformTween::Position(aTarget ? &aTarget->GetTransform() : nullptr, &aFromPosition, aToPosition,
                                    aDuration, "UIWidgetExtension.DoPosition");
}

Tween UIWidgetExtension::DoScale(UIWidget* aTarget, const Vector3& aScale, float aDuration)
{
    return TransformTween::Scale(aTarget ? &aTarget->GetTransform() : nullptr, nullptr, aScale, aDuration,
                                 "UIWidgetExtension.DoScale");
}

Tween UIWidgetExtension::DoScale(UIWidget* aTarget, const Vector3& aFromScale, const Vector3& aToScale,
                                 float aDuration)
{
    // The address of aFromScale is what separates this form from the one above, which passes null.
    return TransformTween::Scale(aTarget ? &aTarget->GetTransform() : nullptr, &aFromScale, aToScale,
                                 aDuration, "UIWidgetExtension.DoScale");
}
} // namespace Kiln
