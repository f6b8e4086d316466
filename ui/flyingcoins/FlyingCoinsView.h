#pragma once
// FlyingCoinsView: the always-present overlay that holds the coin pool. Its
// designer list says which coin templates to copy in advance and how many;
// every coin lives under the container panel, in its local space.
#include "platform/data/Prefab.h"
#include "platform/scene/RefField.h"
#include "shell/menu/UIElement.h"

#include <vector>

namespace Anvil
{
class UIPanel;
}

namespace Kiln
{
class FlyingCoinsView : public UIElement
{
  public:
    struct CoinItem
    {
        Anvil::Prefab template_; // the coin's object template ("template" in designer data)
        int quantity = 0;        // copies made in advance
        static void Reflect(Anvil::TypeBuilder<CoinItem>& aType);
    };

    std::vector<CoinItem> coins;
    Anvil::Ref<Anvil::UIPanel> coinsContainerRef;

    // The container's transform, or null when the designer left it out.
    [[nodiscard]] Anvil::Transform* Container() const;

    static void Reflect(Anvil::TypeBuilder<FlyingCoinsView>& aType);
};
} // namespace Kiln
