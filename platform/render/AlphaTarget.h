#pragma once
// Something whose overall opacity an Animator's "alpha" track drives:
// renderers (their materials' _Color alpha) and, in the UI kit, widgets.
// A component implements it next to Component.
namespace Anvil
{
class AlphaTarget
{
  public:
    virtual ~AlphaTarget() = default;
    virtual void SetAnimatedAlpha(float aAlpha) = 0;
};
} // namespace Anvil
