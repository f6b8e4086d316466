#pragma once
// IconTools: one icon of the progress bar (an activity's tool, or the finish
// flag). ActiveIcon colours it with ActiveColor once the activity is reached.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Anvil
{
class UISprite;
}

namespace Kiln
{
class IconTools : public Anvil::Component
{
  public:
    Anvil::Ref<Anvil::UISprite> iconTools; // the icon's image
    Anvil::Color ActiveColor = Anvil::Color::White();
    bool isActive = false;

    void ActiveIcon();

    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<IconTools>& aType);
};
} // namespace Kiln
