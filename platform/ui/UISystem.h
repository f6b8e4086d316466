#pragma once
// UISystem: lays out, hit-tests and draws the widget trees.
//
// Install() hooks it into the frame loop: each frame, in the LateUpdate
// stage, every UI root checks its size (raising EventResize) and anchored
// widgets are laid out. It also hooks into the RenderSystem: an overlay pass
// draws one orthographic view of each screen-space UI root (BuildViews)
// after the 3D cameras, and a camera collector adds world-space panels to
// every 3D camera's list (AppendWorldPanels, batched once a frame). Widgets
// draw by panel depth, then widget depth, then hierarchy order; consecutive
// widgets sharing a texture and mode are batched into one mesh, whose arrays
// are swapped back and forth with the batcher's so no frame allocates them.
// Clipping panels cut their widgets' quads in the UI shader (per-vertex clip
// coordinates), so clipped widgets still batch with the rest. State lives in
// the engine context (UISystemState.h). Main thread only.
#include "platform/render/DrawList.h"

#include <memory>
#include <vector>

namespace Anvil
{
class Material;
class Mesh;
class Transform;
class UIPanel;
class UIRoot;
class UIWidget;

struct UIView
{
    CameraData camera;
    DrawList items;
};

class UISystem
{
  public:
    static void Install();
    static void Uninstall();

    // Lays out anchored widgets and raises resize events (the LateUpdate hook does this).
    static void Layout();
    // Active widgets under aTop in drawing order (last is drawn on top).
    static void CollectWidgets(Transform& aTop, std::vector<UIWidget*>& aOut);
    // The topmost touchable widget under a screen point of a screen-space root. Only subtrees
    // that can be hit are walked (active, inside their clipping panels); nothing is sorted.
    [[nodiscard]] static UIWidget* HitTest(UIRoot& aRoot, Vector2 aScreenPoint);
    // The same over every screen-space root, the one drawn on top first.
    [[nodiscard]] static UIWidget* HitTestScreen(Vector2 aScreenPoint);
    // The topmost touchable widget of the world-space panels whose event camera sees the screen
    // point: the nearest panel along the ray, then the highest widget in it.
    [[nodiscard]] static UIWidget* HitTestWorld(Vector2 aScreenPoint);

    // One view per active screen-space UI root; meshes stay valid until the next call.
    static void BuildViews(std::vector<UIView>& aOut);
    // Adds the draw items of world-space panels.
    static void AppendWorldPanels(DrawList& aList);
    // Quads drawn by the last BuildViews/AppendWorldPanels (tests and stats).
    [[nodiscard]] static int LastQuadCount();
};
} // namespace Anvil
