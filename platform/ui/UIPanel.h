#pragma once
// UIPanel: a group of widgets drawn together, with an alpha of its own and a
// depth that orders whole panels. A clipping panel cuts what is below it to a
// rectangle (its clip region, or the rectangle of the widget on its object),
// in drawing and in touching; nested clipping panels cut to the intersection
// where their rectangles are aligned. A panel marked world-space is a canvas
// in the 3D world: the scene's cameras draw it, depth-tested against the
// scene, and its event camera turns screen touches into rays against its
// widgets.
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
    bool clipping = false;
    // The clip rectangle in the panel's space; a zero size takes the rectangle of the widget on
    // the panel's object.
    Vector2 clipCenter{0.f, 0.f};
    Vector2 clipSize{0.f, 0.f};
    bool worldSpace = false;
    // World-space panels: the camera whose screen touches reach these widgets.
    Ref<Camera> eventCamera;

    static void Reflect(TypeBuilder<UIPanel>& aType);
};
} // namespace Anvil
