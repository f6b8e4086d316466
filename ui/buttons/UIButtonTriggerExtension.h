#pragma once
// UIButtonTriggerExtension: the six widget tweens of UIWidgetExtension for a
// button trigger. Alpha goes through the trigger's Alpha property (so the
// trigger initialises itself); position and scale are the local position and
// the 3D local scale of the trigger's own transform.
#include "ui/extensions/UIWidgetExtension.h"

namespace Kiln
{
class UIButtonTrigger;

class UIButtonTriggerExtension
{
  public:
    static Anvil::Tween DoAlpha(UIButtonTrigger* aTarget, float aAlpha, float aDuration);
    static Anvil::Tween DoAlpha(UIButtonTrigger* aTarget, float aFromAlpha, float aToAlpha, float aDuration);
    static Anvil::Tween DoPosition(UIButtonTrigger* aTarget, const Anvil::Vector3& aPosition,
                                   float aDuration);
    static Anvil::Tween DoPosition(UIButtonTrigger* aTarget, const Anvil::Vector3& aFromPosition,
                                   const Anvil::Vector3& aToPosition, float aDuration);
    static Anvil::Tween DoScale(UIButtonTrigger* aTarget, const Anvil::Vector3& aScale, float aDuration);
    static Anvil::Tween DoScale(UIButtonTrigger* aTarget, const Anvil::Vector3& aFromScale,
                                const Anvil::Vector3& aToScale, float aDuration);
};
} // namespace Kiln
