#pragma once
// HealthBarView: the layer that owns the health bars. A bar's index in the
// list is the client's handle; released bars are reused by later requests
// and the list never shrinks, so handles stay valid. Every operation taking
// an index ignores one that is negative or past the end.
#include "platform/data/Prefab.h"
#include "platform/scene/RefField.h"
#include "platform/tween/Tween.h"
#include "shell/menu/UIElement.h"
#include "ui/healthbars/HealthBarKind.h"

#include <vector>

namespace Kiln
{
class HealthBarItem;

class HealthBarView : public UIElement
{
  public:
    Anvil::Prefab healthBarItemTemplate;
    Anvil::Ref<Anvil::Transform> container; // where bars are created; the view itself when empty

    // The first inactive bar, or a new one; -1 when no bar can be made (template missing).
    int RequestBar(HealthBarKind aKind);
    void ReleaseBar(int aIndex);
    void UpdateBar(int aBarIndex, float aValue, const Anvil::Vector3& aPosition);
    void SetPosition(int aBarIndex, const Anvil::Vector3& aPosition);
    void SetValue(int aBarIndex, float aValue);
    // A copy of the template under the container, appended to the list (null when none can be made).
    HealthBarItem* MakeBar();

    // Activates the layer and fades it in; Hide fades it out and deactivates it.
    HealthBarView& Show();
    HealthBarView& Hide();

    [[nodiscard]] int BarCount() const { return static_cast<int>(_healthBars.size()); }
    // The bar behind a handle, or null.
    [[nodiscard]] HealthBarItem* Bar(int aIndex) const;

    static void Reflect(Anvil::TypeBuilder<HealthBarView>& aType);

  private:
    std::vector<Anvil::Ref<HealthBarItem>> _healthBars;
    Anvil::Tween _tweenAlpha;
};
} // namespace Kiln
