#pragma once
// Internal to the UI kit: the run state of the UI system and of event
// delivery, in one struct in the engine context (so a fresh context starts
// with no press, no hover and no batches). The buffers the frame rebuilds are
// kept here too and only ever cleared, so they keep their capacity.
#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UIGeometry.h"
#include "platform/ui/UISystem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Anvil
{
class GameObject;
class Material;
class Mesh;
class Texture;
class UIPanel;
class UIWidget;

// One pointer's gesture, from its press to its release.
struct UIGesture
{
    int id = 0;
    bool finger = true; // a finger (touch thresholds), else the mouse
    Ref<GameObject> pressed;
    Vector2 start{0.f, 0.f};
    Vector2 last{0.f, 0.f};
    float travelled = 0.f;
    bool dragging = false;
};

// Pressed and hovered state of event delivery: one place for every UI camera.
struct UIEventState
{
    std::vector<UIGesture> gestures;
    Ref<GameObject> hovered;
    int currentTouchId = -1; // the pointer being delivered (-1: the mouse)
    Vector2 lastPosition{0.f, 0.f};
    long long deliveredFrame = -1; // the frame whose input has been delivered (by one UI camera)
};

// A rectangle in a clipping panel's space that the quads under it are cut to.
struct UIClip
{
    Matrix4 worldToClip{1.f};
    Vector2 center{0.f, 0.f};
    Vector2 half{0.f, 0.f};
};

// A widget in drawing order: panel depth, then widget depth, then hierarchy order.
struct UIDrawEntry
{
    UIWidget* widget;
    int panelDepth;
    int depth;
    int order;
    int clip;         // index into the frame's clips, -1 for none
    float alphaAbove; // the alpha of its own object's panel and everything above
};

// Widgets' quads merged into one mesh per run of widgets that share a texture and a mode.
struct UIBatcher
{
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<Material>> materials; // one per batch slot of the frame
    std::size_t used = 0;
    int quads = 0;
    // The batch being filled; handed to its mesh in exchange for the mesh's previous arrays.
    std::vector<Vector3> positions;
    std::vector<Vector3> normals; // (distance-field edge, clip x, clip y)
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;
    UIGeometry geometry;
};

enum class UIComponentKind : std::uint8_t
{
    Other,
    Widget,
    Panel,
};

struct UISystemState
{
    StageHookId hook = 0;
    RenderSystem::HookId overlay = 0;
    RenderSystem::HookId worldPanels = 0;
    UIBatcher screen; // screen-space roots' views
    UIBatcher world;  // world-space panels, in every camera's list
    std::vector<UIView> views;
    std::vector<const DrawItem*> ordered;
    std::vector<UIDrawEntry> entries;
    std::vector<UIClip> clips;
    std::vector<UIPanel*> topPanels;
    // World-space panels are batched once a frame, however many cameras draw them.
    DrawList worldItems;
    bool worldBuilt = false;
    UIEventState events;
    // What each component type seen so far is to the UI.
    std::vector<std::pair<const std::type_info*, UIComponentKind>> componentKinds;
    // Where the default font keeps its bake between runs (UIFont::SetCacheFolder); empty: not kept.
    std::string fontCacheFolder;
};

UISystemState& UISystemGlobals();
} // namespace Anvil
