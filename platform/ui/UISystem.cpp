#include "platform/ui/UISystem.h"

#include "platform/base/Context.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystemState.h"
#include "platform/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

namespace Anvil
{
UISystemState& UISystemGlobals()
{
    return Context::Current().Get<UISystemState>();
}

namespace
{
constexpr int kUILayer = 5;

Mesh& NextMesh(UIBatcher& aBatcher)
{
    if (aBatcher.used == aBatcher.meshes.size())
    {
        aBatcher.meshes.push_back(std::make_shared<Mesh>("UIBatch"));
        aBatcher.meshes.back()->MarkDynamic();
    }
    return *aBatcher.meshes[aBatcher.used++];
}

// The material of a batch slot: its texture and mode change from frame to frame. World-space
// panels test depth against the scene; their render queue keeps the batches in widget order
// through a camera's transparent sort.
Material& MaterialFor(UIBatcher& aBatcher, std::size_t aSlot, const std::shared_ptr<Texture>& aTexture,
                      UITextureMode aMode, bool aWorld)
{
    while (aBatcher.materials.size() <= aSlot)
        aBatcher.materials.push_back(std::make_unique<Material>("UI"));
    Material& m = *aBatcher.materials[aSlot];
    m.SetShader(aWorld ? "UIWorld" : "UI");
    if (m.GetMainTexture() != aTexture) m.SetMainTexture(aTexture);
    m.SetFloat("_UIMode", static_cast<float>(aMode));
    m.SetRenderQueue(RenderQueue::Transparent + static_cast<int>(std::min<std::size_t>(aSlot, 999)));
    return m;
}

// Whether a panel on this object cuts what is below it; writes its rectangle in its own space.
bool ClipRect(const UIPanel& aPanel, Vector2& aCenter, Vector2& aHalf)
{
    if (!aPanel.clipping) return false;
    Vector2 size = aPanel.clipSize;
    Vector2 center = aPanel.clipCenter;
    if (size.x <= 0.f || size.y <= 0.f)
    {
        const UIWidget* w = aPanel.GetGameObject().GetComponent<UIWidget>();
        if (!w) return false;
        const Rect r = w->LocalRect();
        size = {r.width, r.height};
        center = r.center();
    }
    aCenter = center;
    aHalf = size * 0.5f;
    return true;
}

// A clip for aPanel, inside the clip aOuter when there is one: the intersection where the two
// rectangles are aligned (the common case), the inner rectangle alone where they are turned.
UIClip MakeClip(const UIPanel& aPanel, Vector2 aCenter, Vector2 aHalf, const UIClip* aOuter)
{
    UIClip clip;
    clip.worldToClip = glm::inverse(aPanel.GetTransform().GetLocalToWorldMatrix());
    clip.center = aCenter;
    clip.half = aHalf;
    if (!aOuter) return clip;
    const Matrix4 outerToInner = clip.worldToClip * glm::inverse(aOuter->worldToClip);
    const bool aligned = std::fabs(outerToInner[0][1]) < 1e-5f && std::fabs(outerToInner[1][0]) < 1e-5f;
    if (!aligned) return clip;
    const Vector3 a = outerToInner * Vector4(aOuter->center - aOuter->half, 0.f, 1.f);
    const Vector3 b = outerToInner * Vector4(aOuter->center + aOuter->half, 0.f, 1.f);
    const Vector2 lo = glm::max(aCenter - aHalf, Vector2(std::min(a.x, b.x), std::min(a.y, b.y)));
    const Vector2 hi = glm::min(aCenter + aHalf, Vector2(std::max(a.x, b.x), std::max(a.y, b.y)));
    clip.center = (lo + hi) * 0.5f;
    clip.half = glm::max((hi - lo) * 0.5f, Vector2(0.f));
    return clip;
}

bool InsideClip(const UIClip& aClip, const Vector3& aWorld)
{
    const Vector3 p = aClip.worldToClip * Vector4(aWorld, 1.f);
    return std::fabs(p.x - aClip.center.x) <= aClip.half.x && std::fabs(p.y - aClip.center.y) <= aClip.half.y;
}

// The UI components of one object, found in one pass over its components.
struct NodeScan
{
    static constexpr int MaxWidgets = 8;
    UIPanel* panel = nullptr;
    UIWidget* widgets[MaxWidgets] = {};
    int widgetCount = 0;
    bool more = false; // more widgets than fit: GameObject::GetComponents has them all

    explicit NodeScan(GameObject& aGo)
    {
        const auto& components = aGo.Components();
        // The transform is always first and neither.
        for (std::size_t i = 1; i < components.size(); ++i)
        {
            Component* c = components[i].get();
            if (!c->IsAlive()) continue;
            const UIComponentKind kind = KindOf(*c);
            if (kind == UIComponentKind::Widget)
            {
                if (widgetCount < MaxWidgets)
                    widgets[widgetCount++] = static_cast<UIWidget*>(c);
                else
                    more = true;
            }
            else if (kind == UIComponentKind::Panel && !panel)
                panel = static_cast<UIPanel*>(c);
        }
    }
    // What a component is to the UI, by its type: a dynamic_cast once per type, not per component
    // and frame (the casts compare type names and were the walks' main cost).
    static UIComponentKind KindOf(const Component& aComponent)
    {
        const std::type_info* type = &typeid(aComponent);
        auto& kinds = UISystemGlobals().componentKinds;
        for (const auto& [known, kind] : kinds)
            if (known == type) return kind;
        const UIComponentKind kind = dynamic_cast<const UIWidget*>(&aComponent)  ? UIComponentKind::Widget
                                     : dynamic_cast<const UIPanel*>(&aComponent) ? UIComponentKind::Panel
                                                                                 : UIComponentKind::Other;
        kinds.emplace_back(type, kind);
        return kind;
    }
    template <typename Fn> void ForEachWidget(GameObject& aGo, Fn&& aFn) const
    {
        if (!more)
        {
            for (int i = 0; i < widgetCount; ++i)
                aFn(*widgets[i]);
            return;
        }
        for (UIWidget* w : aGo.GetComponents<UIWidget>())
            aFn(*w);
    }
};

// What a walk does at a node's panel: its depth for what is below, whether to go on.
struct PanelStep
{
    int panelDepth;
    bool skip;
    UIPanel* clipping;
    Vector2 center, half;
};

PanelStep AtPanel(UIPanel* aPanel, int aPanelDepth, bool aTop, bool aWorldBelow)
{
    PanelStep step{aPanelDepth, false, nullptr, {}, {}};
    if (!aPanel) return step;
    if (!aTop && aPanel->worldSpace && !aWorldBelow)
    {
        // World-space panels below a root draw and are touched through the cameras.
        step.skip = true;
        return step;
    }
    if (!dynamic_cast<UIRoot*>(aPanel)) step.panelDepth = aPanel->depth;
    if (aPanel->IsEnabled() && ClipRect(*aPanel, step.center, step.half)) step.clipping = aPanel;
    return step;
}

// Collects the enabled widgets below aNode in hierarchy order, with their clips and the alpha
// of the tree above them.
void WalkDraw(Transform& aNode, int aPanelDepth, int aClip, float aAlphaAbove, bool aTop,
              UISystemState& aState, int& aOrder)
{
    GameObject& go = aNode.GetGameObject();
    if (!go.ActiveInHierarchy()) return;
    const NodeScan scan(go);
    const PanelStep step = AtPanel(scan.panel, aPanelDepth, aTop, false);
    if (step.skip) return;
    int clip = aClip;
    if (step.clipping)
    {
        aState.clips.push_back(
            MakeClip(*step.clipping, step.center, step.half,
                     aClip >= 0 ? &aState.clips[static_cast<std::size_t>(aClip)] : nullptr));
        clip = static_cast<int>(aState.clips.size()) - 1;
    }
    const float here = aAlphaAbove * (scan.panel ? scan.panel->Alpha() : 1.f);
    scan.ForEachWidget(
        go,
        [&](UIWidget& w)
        {
            if (w.IsEnabled())
                aState.entries.push_back({&w, step.panelDepth, w.Depth(), aOrder++, clip, here});
        });
    const float below = here * (scan.widgetCount > 0 ? scan.widgets[0]->Alpha() : 1.f);
    for (Transform* child : aNode.Children())
        WalkDraw(*child, step.panelDepth, clip, below, false, aState, aOrder);
}

// The draw list of the tree under aTop, in drawing order (last on top), in aState.entries.
void CollectDrawOrder(Transform& aTop, UISystemState& aState)
{
    aState.entries.clear();
    aState.clips.clear();
    int order = 0;
    WalkDraw(aTop, 0, -1, ParentAlpha(aTop), true, aState, order);
    auto before = [](const UIDrawEntry& a, const UIDrawEntry& b)
    {
        if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order < b.order;
    };
    // Most screens are already in hierarchy order; sorting is only for the depths that say otherwise.
    if (!std::is_sorted(aState.entries.begin(), aState.entries.end(), before))
        std::sort(aState.entries.begin(), aState.entries.end(), before);
}

// The topmost touchable widget under a node that a test hits, walking only subtrees that can
// be hit: active ones, not other world-space panels. Widgets drawn below the best so far are
// not tested at all.
struct HitWalk
{
    UIWidget* best = nullptr;
    int bestPanelDepth = 0, bestDepth = 0, bestOrder = -1;
    int order = 0;
    std::vector<UIClip> clips; // the clip rectangles around the node being walked
};

template <typename Hits>
void WalkHit(Transform& aNode, int aPanelDepth, bool aTop, bool aWorld, Hits& aHits, HitWalk& aWalk)
{
    GameObject& go = aNode.GetGameObject();
    if (!go.ActiveInHierarchy()) return;
    const NodeScan scan(go);
    const PanelStep step = AtPanel(scan.panel, aPanelDepth, aTop, aWorld);
    if (step.skip) return;
    bool pushed = false;
    if (step.clipping)
    {
        aWalk.clips.push_back(MakeClip(*step.clipping, step.center, step.half,
                                       aWalk.clips.empty() ? nullptr : &aWalk.clips.back()));
        pushed = true;
    }
    for (const auto& c : go.Components())
    {
        auto* w = dynamic_cast<UIWidget*>(c.get());
        if (!w || !w->IsAlive() || !w->IsEnabled()) continue;
        const int order = aWalk.order++;
        if (!w->IsTouchable()) continue;
        const bool above =
            !aWalk.best || step.panelDepth > aWalk.bestPanelDepth ||
            (step.panelDepth == aWalk.bestPanelDepth &&
             (w->Depth() > aWalk.bestDepth || (w->Depth() == aWalk.bestDepth && order > aWalk.bestOrder)));
        if (above && aHits(*w, aWalk.clips))
        {
            aWalk.best = w;
            aWalk.bestPanelDepth = step.panelDepth;
            aWalk.bestDepth = w->Depth();
            aWalk.bestOrder = order;
        }
    }
    for (Transform* child : aNode.Children())
        WalkHit(*child, step.panelDepth, false, aWorld, aHits, aWalk);
    if (pushed) aWalk.clips.pop_back();
}

bool InsideClips(const std::vector<UIClip>& aClips, const Vector3& aWorld)
{
    return aClips.empty() || InsideClip(aClips.back(), aWorld);
}

// Top panels: enabled panels with no panel above them; every widget that draws is below one.
const std::vector<UIPanel*>& TopPanels(UISystemState& aState)
{
    aState.topPanels.clear();
    for (UIPanel* p : UIPanel::Enabled())
    {
        bool nested = false;
        for (Transform* t = p->GetTransform().GetParent(); t && !nested; t = t->GetParent())
            if (UIPanel* above = t->GetGameObject().GetComponent<UIPanel>();
                above && above->IsActiveAndEnabled())
                nested = true;
        if (!nested) aState.topPanels.push_back(p);
    }
    return aState.topPanels;
}

void LayoutTree(Transform& aNode)
{
    GameObject& go = aNode.GetGameObject();
    if (!go.ActiveInHierarchy()) return;
    for (const auto& c : go.Components())
        if (auto* w = dynamic_cast<UIWidget*>(c.get());
            w && w->IsAlive() && w->IsEnabled() && w->IsAnchored())
            w->UpdateAnchors();
    for (Transform* child : aNode.Children())
        LayoutTree(*child);
}

// An affine transform of a point, without the projective row.
inline Vector3 TransformPoint(const Matrix4& aM, const Vector3& aP)
{
    return Vector3(aM[0]) * aP.x + Vector3(aM[1]) * aP.y + Vector3(aM[2]) * aP.z + Vector3(aM[3]);
}

// The clip coordinates of a point: (0, 0) at the rectangle's centre, +-1 on its edges.
Vector2 ClipCoordinates(const UIClip& aClip, const Matrix4& aLocalToClip, const Vector3& aLocal)
{
    const Vector3 p = TransformPoint(aLocalToClip, aLocal);
    return {(p.x - aClip.center.x) / std::max(aClip.half.x, 1e-6f),
            (p.y - aClip.center.y) / std::max(aClip.half.y, 1e-6f)};
}

void Flush(UIBatcher& aBatcher, const std::shared_ptr<Texture>& aTexture, UITextureMode aMode, bool aWorld,
           const Matrix4& aModel, DrawList& aList)
{
    if (aBatcher.positions.empty()) return;
    const auto quads = static_cast<std::uint32_t>(aBatcher.positions.size() / 4);
    aBatcher.triangles.clear();
    for (std::uint32_t q = 0; q < quads; ++q)
    {
        const std::uint32_t i = q * 4;
        aBatcher.triangles.insert(aBatcher.triangles.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    }
    aBatcher.quads += static_cast<int>(quads);
    Mesh& mesh = NextMesh(aBatcher);
    // The mesh takes this batch's arrays and hands back last frame's, capacity and all.
    mesh.Swap(aBatcher.positions, aBatcher.normals, aBatcher.uvs, aBatcher.colors, aBatcher.triangles);
    aBatcher.positions.clear();
    aBatcher.normals.clear();
    aBatcher.uvs.clear();
    aBatcher.colors.clear();
    aBatcher.triangles.clear();
    DrawItem item;
    item.mesh = &mesh;
    item.material = &MaterialFor(aBatcher, aBatcher.used - 1, aTexture, aMode, aWorld);
    item.model = aModel;
    item.layer = kUILayer;
    aList.Add(item);
}

// Appends the quads of aState.entries (in aToSpace's coordinates) as batched draw items.
void Batch(UISystemState& aState, UIBatcher& aBatcher, bool aWorld, const Matrix4& aToSpace,
           const Matrix4& aModel, DrawList& aList)
{
    UIGeometry& geo = aBatcher.geometry;
    std::shared_ptr<Texture> current;
    UITextureMode mode = UITextureMode::Premultiplied;
    for (const UIDrawEntry& e : aState.entries)
    {
        geo.Clear();
        geo.texture.reset();
        geo.mode = UITextureMode::Premultiplied;
        UIWidgetDrawAccess::SetAlphaAbove(*e.widget, e.alphaAbove);
        e.widget->Fill(geo);
        UIWidgetDrawAccess::SetAlphaAbove(*e.widget, -1.f);
        if (geo.Empty() || !geo.texture) continue;
        if (geo.texture != current || geo.mode != mode)
        {
            Flush(aBatcher, current, mode, aWorld, aModel, aList);
            current = geo.texture;
            mode = geo.mode;
        }
        const Matrix4& world = e.widget->GetTransform().GetLocalToWorldMatrix();
        const Matrix4 m = aToSpace * world;
        const UIClip* clip = e.clip >= 0 ? &aState.clips[static_cast<std::size_t>(e.clip)] : nullptr;
        const Matrix4 localToClip = clip ? clip->worldToClip * world : Matrix4(1.f);
        // Room for every quad at once; quads a clip drops give theirs back below.
        std::size_t out = aBatcher.positions.size();
        const std::size_t room = out + geo.vertices.size() / 4 * 4;
        aBatcher.positions.resize(room);
        aBatcher.normals.resize(room);
        aBatcher.uvs.resize(room);
        aBatcher.colors.resize(room);
        for (std::size_t q = 0; q + 3 < geo.vertices.size(); q += 4)
        {
            const UIVertex* v = &geo.vertices[q];
            Vector2 c[4] = {};
            if (clip)
            {
                bool inside = true;
                for (int k = 0; k < 4; ++k)
                {
                    c[k] = ClipCoordinates(*clip, localToClip, v[k].position);
                    inside = inside && std::fabs(c[k].x) <= 1.f && std::fabs(c[k].y) <= 1.f;
                }
                // Wholly outside on one side: nothing of it shows.
                auto allBeyond = [&](auto aTest)
                { return aTest(c[0]) && aTest(c[1]) && aTest(c[2]) && aTest(c[3]); };
                if (allBeyond([](Vector2 p) { return p.x > 1.f; }) ||
                    allBeyond([](Vector2 p) { return p.x < -1.f; }) ||
                    allBeyond([](Vector2 p) { return p.y > 1.f; }) ||
                    allBeyond([](Vector2 p) { return p.y < -1.f; }))
                    continue;
                // Wholly inside: drawn as if unclipped, (0, 0) at every corner.
                if (inside)
                    for (Vector2& k : c)
                        k = Vector2(0.f);
            }
            for (int k = 0; k < 4; ++k, ++out)
            {
                aBatcher.positions[out] = TransformPoint(m, v[k].position);
                aBatcher.normals[out] = {v[k].edge, c[k].x, c[k].y};
                aBatcher.uvs[out] = v[k].uv;
                aBatcher.colors[out] = v[k].color;
            }
        }
        aBatcher.positions.resize(out);
        aBatcher.normals.resize(out);
        aBatcher.uvs.resize(out);
        aBatcher.colors.resize(out);
    }
    Flush(aBatcher, current, mode, aWorld, aModel, aList);
}
} // namespace

void UISystem::Install()
{
    UISystemState& s = UISystemGlobals();
    if (s.hook) return;
    s.hook = FrameLoop::AddStage(
        FrameStage::LateUpdate, [](float) { Layout(); }, "ui-layout");
    // Screen-space roots draw after every 3D camera; world-space panels go into each camera's list.
    s.overlay = RenderSystem::AddOverlayPass(
        [](RenderBackend& aBackend)
        {
            UISystemState& state = UISystemGlobals();
            BuildViews(state.views);
            // Widgets are already in drawing order; a distance sort would shuffle overlapping batches.
            for (UIView& v : state.views)
            {
                state.ordered.clear();
                for (const DrawItem& item : v.items.Items())
                    state.ordered.push_back(&item);
                aBackend.RenderView(v.camera, Lighting{}, state.ordered);
            }
            state.worldBuilt = false; // the next frame batches its world-space panels afresh
        });
    s.worldPanels =
        RenderSystem::AddCameraCollector([](const Camera&, DrawList& aList) { AppendWorldPanels(aList); });
}

void UISystem::Uninstall()
{
    UISystemState& s = UISystemGlobals();
    if (!s.hook) return;
    FrameLoop::RemoveStage(s.hook);
    RenderSystem::RemoveHook(s.overlay);
    RenderSystem::RemoveHook(s.worldPanels);
    s.hook = s.overlay = s.worldPanels = 0;
    s.views.clear();
}

void UISystem::Layout()
{
    UISystemState& s = UISystemGlobals();
    s.worldBuilt = false;
    for (UIPanel* p : TopPanels(s))
        if (auto* root = dynamic_cast<UIRoot*>(p)) root->CheckResize();
    // Parents before children, so a widget anchored to its parent sees the parent's new rectangle.
    for (UIPanel* p : s.topPanels)
        LayoutTree(p->GetTransform());
}

void UISystem::CollectWidgets(Transform& aTop, std::vector<UIWidget*>& aOut)
{
    UISystemState& s = UISystemGlobals();
    CollectDrawOrder(aTop, s);
    aOut.clear();
    for (const UIDrawEntry& e : s.entries)
        aOut.push_back(e.widget);
}

UIWidget* UISystem::HitTest(UIRoot& aRoot, Vector2 aScreenPoint)
{
    const Vector2 local = aRoot.ScreenToLocal(aScreenPoint);
    const Vector3 world = aRoot.GetTransform().TransformPoint({local.x, local.y, 0});
    auto hits = [&world](UIWidget& aWidget, const std::vector<UIClip>& aClips)
    { return aWidget.ContainsWorld(world) && InsideClips(aClips, world); };
    HitWalk walk;
    WalkHit(aRoot.GetTransform(), 0, true, false, hits, walk);
    return walk.best;
}

UIWidget* UISystem::HitTestScreen(Vector2 aScreenPoint)
{
    // Roots enabled later draw later, on top.
    const std::vector<UIPanel*>& top = TopPanels(UISystemGlobals());
    for (auto it = top.rbegin(); it != top.rend(); ++it)
        if (auto* root = dynamic_cast<UIRoot*>(*it); root && !root->worldSpace)
            if (UIWidget* w = HitTest(*root, aScreenPoint)) return w;
    return nullptr;
}

UIWidget* UISystem::HitTestWorld(Vector2 aScreenPoint)
{
    UIWidget* best = nullptr;
    float bestDistance = 1e30f;
    for (UIPanel* panel : UIPanel::Enabled())
    {
        Camera* camera = panel->eventCamera.Get();
        if (!panel->worldSpace || !camera || !camera->IsActiveAndEnabled()) continue;
        const Ray ray = camera->ScreenPointToRay({aScreenPoint.x, aScreenPoint.y, 0});
        float hitDistance = 0.f;
        auto hits = [&ray, &hitDistance](UIWidget& aWidget, const std::vector<UIClip>& aClips)
        {
            // The widget's plane: its transform's local z = 0.
            const Transform& t = aWidget.GetTransform();
            const Vector3 normal = t.TransformDirection({0, 0, 1});
            const float denom = glm::dot(normal, ray.direction);
            if (std::fabs(denom) < 1e-6f) return false;
            const float distance = glm::dot(t.GetPosition() - ray.origin, normal) / denom;
            const Vector3 point = ray.GetPoint(distance);
            if (distance < 0 || !aWidget.ContainsWorld(point) || !InsideClips(aClips, point)) return false;
            hitDistance = distance;
            return true;
        };
        HitWalk walk;
        WalkHit(panel->GetTransform(), 0, true, true, hits, walk);
        // The nearest panel along the ray wins; inside a panel, the widget drawn on top.
        if (walk.best && hitDistance < bestDistance)
        {
            best = walk.best;
            bestDistance = hitDistance;
        }
    }
    return best;
}

void UISystem::BuildViews(std::vector<UIView>& aOut)
{
    UISystemState& s = UISystemGlobals();
    s.screen.used = 0;
    s.screen.quads = 0;
    std::size_t count = 0;
    for (UIPanel* panel : TopPanels(s))
    {
        auto* root = dynamic_cast<UIRoot*>(panel);
        if (!root || root->worldSpace) continue;
        if (count == aOut.size()) aOut.emplace_back();
        UIView& view = aOut[count++];
        view.items.Clear();
        const Vector2 size = root->VirtualSize();
        const Matrix4 rootWorld = root->GetTransform().GetLocalToWorldMatrix();
        view.camera = CameraData{};
        view.camera.view = glm::inverse(rootWorld);
        view.camera.projection =
            glm::ortho(-size.x * 0.5f, size.x * 0.5f, -size.y * 0.5f, size.y * 0.5f, -10000.f, 10000.f);
        view.camera.position = root->GetTransform().GetPosition() + Vector3(0, 0, 1000);
        view.camera.clearFlags = ClearFlags::DepthOnly;
        view.camera.cullingMask = 1u << kUILayer;
        view.camera.frustumCulling = false;
        CollectDrawOrder(root->GetTransform(), s);
        Batch(s, s.screen, false, view.camera.view, rootWorld, view.items);
    }
    aOut.resize(count);
}

void UISystem::AppendWorldPanels(DrawList& aList)
{
    UISystemState& s = UISystemGlobals();
    if (!s.worldBuilt)
    {
        s.worldBuilt = true;
        s.world.used = 0;
        s.world.quads = 0;
        s.worldItems.Clear();
        for (UIPanel* panel : UIPanel::Enabled())
        {
            if (!panel->worldSpace) continue;
            CollectDrawOrder(panel->GetTransform(), s);
            Batch(s, s.world, true, Matrix4(1.f), Matrix4(1.f), s.worldItems);
        }
    }
    for (const DrawItem& item : s.worldItems.Items())
        aList.Add(item);
}

int UISystem::LastQuadCount()
{
    const UISystemState& s = UISystemGlobals();
    return s.screen.quads + s.world.quads;
}
} // namespace Anvil
