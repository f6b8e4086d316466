#pragma once
// ResizeScreenHandler: turns the device screen size into the UI root's
// virtual size and tells the screens when it changes, so they re-place their
// strips and the touch stick. It lives on the bootstrap object and is
// registered with the injection container; views inject it.
//
// The check runs late in every frame (after all updates). The first frame
// always counts as a change, so listeners subscribed by then are told once;
// a screen that keeps its size raises nothing further.
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Anvil
{
class UIRoot;
}

namespace Kiln
{
class ResizeScreenHandler : public Anvil::Component
{
  public:
    // (virtual width, virtual height), scale = virtual width / reference width.
    using ResizeScreenHandlerDelegate = Anvil::Event<Anvil::Vector2, float>;

    ResizeScreenHandlerDelegate EventResized;

    int defaultScreenWidth = 828;
    int defaultScreenHeight = 1792;

    // Subscribes aCallback to EventResized (the same as subscribing directly).
    Anvil::EventToken OnResizeEvent(ResizeScreenHandlerDelegate::Handler aCallback);
    Anvil::EventToken OnResizeEvent(const Anvil::LifeWatch& aOwner,
                                    ResizeScreenHandlerDelegate::Handler aCallback);

    [[nodiscard]] float Width() const { return _width; }
    [[nodiscard]] float Height() const { return _height; }
    [[nodiscard]] float Scale() const { return _scale; }

    void Awake() override;
    void LateUpdate() override;

    static void Reflect(Anvil::TypeBuilder<ResizeScreenHandler>& aType);

  private:
    Anvil::Ref<Anvil::UIRoot> _uiRoot;
    int _prevWidth = -1;
    int _prevHeight = -1;
    float _width = 828.f;
    float _height = 1792.f;
    float _scale = 0.f;
};
} // namespace Kiln
