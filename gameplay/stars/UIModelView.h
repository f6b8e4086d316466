#pragma once
// UIModelView: 3D models shown inside a screen-space UI (the stars screen's
// preview of the finished piece). The widget kit draws widgets only, and the
// UI root's units would make a model under it a giant in the world, so the
// models placed under this object are taken out of the 3D cameras' lists
// (their renderers are switched off and moved to the layer "UI") and drawn
// here instead, after the UI, with the root's own orthographic view and the
// scene's lighting. Nothing is drawn while the object is inactive.
// Main thread only.
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace Anvil
{
class GameObject;
class RenderBackend;
} // namespace Anvil

namespace Kiln
{
class UIModelView : public Anvil::Component
{
  public:
    static constexpr const char* ModelLayer = "UI";

    // Makes aModel (placed below this object) one of the models drawn here.
    void Adopt(Anvil::GameObject& aModel);
    // Draw items of the models last frame, for tests.
    [[nodiscard]] std::size_t LastItemCount() const { return _lastItems; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<UIModelView>& aType);

  private:
    void Draw(Anvil::RenderBackend& aBackend);
    void RemovePass();

    std::uint64_t _pass = 0;
    Anvil::DrawList _items; // refilled every frame, capacity kept
    std::size_t _lastItems = 0;
};
} // namespace Kiln
