#pragma once
// One-call tweens of a widget's alpha, local position and local scale
// (UIWidgetExtension for any widget; UISpriteExtension and UILabelExtension
// for sprites and labels). Each returns the created tween so the caller adds
// an ease, a delay, a completion callback or puts it into a sequence; nothing
// else is set (the tween library's defaults hold).
//
// The three-argument forms read the start value when the tween starts (after
// any delay the caller adds); the four-argument forms set the start value at
// once. Tweens stop by themselves when their target is destroyed. A missing
// target is asserted and answered with an empty tween (whose configuration
// calls do nothing).
#include "platform/base/Math.h"
#include "platform/tween/Tween.h"

namespace Anvil
{
class UIWidget;
class Transform;
} // namespace Anvil

namespace Kiln
{
class UIWidgetExtension
{
  public:
    static Anvil::Tween DoAlpha(Anvil::UIWidget* aTarget, float aAlpha, float aDuration);
    static Anvil::Tween DoAlpha(Anvil::UIWidget* aTarget, float aFromAlpha, float aToAlpha, float aDuration);
    static Anvil::Tween DoPosition(Anvil::UIWidget* aTarget, const Anvil::Vector3& aPosition,
                                   float aDuration);
    static Anvil::Tween DoPosition(Anvil::UIWidget* aTarget, const Anvil::Vector3& aFromPosition,
                                   const Anvil::Vector3& aToPosition, float aDuration);
    static Anvil::Tween DoScale(Anvil::UIWidget* aTarget, const Anvil::Vector3& aScale, float aDuration);
    static Anvil::Tween DoScale(Anvil::UIWidget* aTarget, const Anvil::Vector3& aFromScale,
                                const Anvil::Vector3& aToScale, float aDuration);
};

// The transform halves, shared with the button trigger's extension. A null transform is asserted
// with aWho naming the caller.
namespace TransformTween
{
Anvil::Tween Position(Anvil::Transform* aTarget, const Anvil::Vector3* aFrom, const Anvil::Vector3& aTo,
                      float aDuration, const char* aWho);
Anvil::Tween Scale(Anvil::Transform* aTarget, const Anvil::Vector3* aFrom, const Anvil::Vector3& aTo,
                   float aDuration, const char* aWho);
} // namespace TransformTween
} // namespace Kiln

namespace Kiln
{
// The same six tweens typed for one widget kind (sprites, labels); W derives from UIWidget.
template <typename W> class TypedWidgetExtension
{
  public:
    static Anvil::Tween DoAlpha(W* aTarget, float aAlpha, float aDuration)
    {
        return UIWidgetExtension::DoAlpha(aTarget, aAlpha, aDuration);
    }
    static Anvil::Tween DoAlpha(W* aTarget, float aFromAlpha, float aToAlpha, float aDuration)
    {
        return UIWidgetExtension::DoAlpha(aTarget, aFromAlpha, aToAlpha, aDuration);
    }
    static Anvil::Tween DoPosition(W* aTarget, const Anvil::Vector3& aPosition, float aDuration)
    {
        return UIWidgetExtension::DoPosition(aTarget, aPosition, aDuration);
    }
    static Anvil::Tween DoPosition(W* aTarget, const Anvil::Vector3& aFromPosition,
                                   const Anvil::Vector3& aToPosition, float aDuration)
    {
        return UIWidgetExtension::DoPosition(aTarget, aFromPosition, aToPosition, aDuration);
    }
    static Anvil::Tween DoScale(W* aTarget, const Anvil::Vector3& aScale, float aDuration)
    {
        return UIWidgetExtension::DoScale(aTarget, aScale, aDuration);
    }
    static Anvil::Tween DoScale(W* aTarget, const Anvil::Vector3& aFromScale, const Anvil::Vector3& aToScale,
                                float aDuration)
    {
        return UIWidgetExtension::DoScale(aTarget, aFromScale, aToScale, aDuration);
    }
};
} // namespace Kiln
