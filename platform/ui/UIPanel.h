#pragma once
// UIPanel: a group of widgets drawn together, with an alpha of its own and a
// depth that orders whole panels. A panel marked world-space is a canvas in
// the 3D world: the scene's cameras draw it, and its event camera turns
// screen touches into rays against its widgets.
#include "platform/scene/Component.h"
#include "platform/scene/RefField.h"

#include <vector>

namespace Anvil
{
class Camera;

class UIPanel : public Component
{
  public:
    [[nodiscard]] float Alpha() const { return alpha; }
    void SetAlpha(float aAlpha) { alpha = aAlpha; }
    [[nodiscard]] float FinalAlpha() const;
    [[nodiscard]] bool Ticks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
    // Enabled panels and roots on active objects, in the order they were enabled; the UI system
    // walks these instead of every object of every scene each frame.
    [[nodiscard]] static const std::vector<UIPanel*>& Enabled();

    float alpha = 1.f;
    int depth = 0;
    bool worldSpace = false;
    // World-space panels: the camera whose screen touches reach these widgets.
    Ref<Camera> eventCamera;

    static void Reflect(TypeBuilder<UIPanel>& aType);
};
} // namespace Anvil
