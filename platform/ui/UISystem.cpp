#include "platform/ui/UISystem.h"

#include "platform/base/Context.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

#include <algorithm>
#include <map>

namespace Anvil
{
namespace
{
constexpr int kUILayer = 5;

struct Batcher
{
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::map<std::pair<const Texture*, std::size_t>, std::shared_ptr<Material>> materials;
    std::size_t used = 0;
    int quads = 0;

    Mesh& NextMesh()
    {
        if (used == meshes.size())
        {
            meshes.push_back(std::make_shared<Mesh>());
            meshes.back()->MarkDynamic();
            meshes.back()->SetName("UIBatch");
        }
        return *meshes[used++];
    }
    // One material per texture and position in the frame's batch order: the render queue
    // carries the order, so a camera's transparent sort keeps world-space panels in widget order.
    Material& MaterialFor(const std::shared_ptr<Texture>& aTexture, std::size_t aOrder)
    {
        auto& m = materials[{aTexture.get(), aOrder}];
        if (!m)
        {
            m = std::make_shared<Material>("UI");
            m->SetMainTexture(aTexture);
            m->SetRenderQueue(3000 + static_cast<int>(std::min<std::size_t>(aOrder, 999)));
        }
        return *m;
    }
};

struct UISystemState
{
    StageHookId hook = 0;
    RenderSystem::HookId overlay = 0;
    RenderSystem::HookId worldPanels = 0;
    Batcher batcher;
    std::vector<UIView> views;
};
UISystemState& UISystemGlobals()
{
    return Context::Current().Get<UISystemState>();
}

struct Entry
{
    UIWidget* widget;
    int panelDepth;
    int depth;
    int order;
};

void Walk(Transform& aNode, int aPanelDepth, std::vector<Entry>& aOut, int& aOrder)
{
    GameObject& go = aNode.GetGameObject();
    if (!go.ActiveInHierarchy()) return;
    int panelDepth = aPanelDepth;
    if (auto* p = go.GetComponent<UIPanel>(); p && !dynamic_cast<UIRoot*>(p)) panelDepth = p->depth;
    for (UIWidget* w : go.GetComponents<UIWidget>())
        if (w->IsEnabled()) aOut.push_back({w, panelDepth, w->Depth(), aOrder++});
    for (Transform* c : aNode.Children())
        Walk(*c, panelDepth, aOut, aOrder);
}

// Appends the widgets' quads (already in aSpace's local coordinates) as batched draw items.
void Batch(const std::vector<UIWidget*>& aWidgets, const Matrix4& aToSpace, const Matrix4& aModel,
           DrawList& aList)
{
    Batcher& b = UISystemGlobals().batcher;
    UIGeometry geo;
    std::shared_ptr<Texture> current;
    std::vector<Vector3> pos;
    std::vector<Vector2> uv;
    std::vector<Color> col;
    auto flush = [&]
    {
        if (pos.empty()) return;
        Mesh& m = b.NextMesh();
        std::vector<std::uint32_t> tris;
        tris.reserve(pos.size() / 4 * 6);
        for (std::uint32_t q = 0; q < pos.size() / 4; ++q)
        {
            const std::uint32_t i = q * 4;
            tris.insert(tris.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
        }
        b.quads += static_cast<int>(pos.size() / 4);
        m.Clear();
        m.SetVertices(std::move(pos));
        m.SetUVs(std::move(uv));
        m.SetColors(std::move(col));
        m.SetTriangles(std::move(tris));
        DrawItem item;
        item.mesh = &m;
        item.material = &b.MaterialFor(current, b.used - 1);
        item.model = aModel;
        item.layer = kUILayer;
        aList.Add(item);
        pos = {};
        uv = {};
        col = {};
    };
    for (UIWidget* w : aWidgets)
    {
        geo.Clear();
        geo.texture.reset();
        w->Fill(geo);
        if (geo.Empty() || !geo.texture) continue;
        if (geo.texture != current)
        {
            flush();
            current = geo.texture;
        }
        const Matrix4 m = aToSpace * w->GetTransform().GetLocalToWorldMatrix();
        for (const UIVertex& v : geo.vertices)
        {
            pos.push_back(Vector3(m * Vector4(v.position, 1.f)));
            uv.push_back(v.uv);
            col.push_back(v.color);
        }
    }
    flush();
}
} // namespace

void UISystem::Install()
{
    if (UISystemGlobals().hook) return;
    UISystemGlobals().hook = FrameLoop::AddStage(
        FrameStage::LateUpdate, [](float) { Layout(); }, "ui-layout");
    // Screen-space roots draw after every 3D camera; world-space panels go into each camera's list.
    UISystemGlobals().overlay = RenderSystem::AddOverlayPass(
        [](RenderBackend& aBackend)
        {
            BuildViews(UISystemGlobals().views);
            // Widgets are already in drawing order; a distance sort would shuffle overlapping batches.
            std::vector<const DrawItem*> ordered;
            for (UIView& v : UISystemGlobals().views)
            {
                ordered.clear();
                for (const DrawItem& item : v.items.Items())
                    ordered.push_back(&item);
                aBackend.RenderView(v.camera, Lighting{}, ordered);
            }
        });
    UISystemGlobals().worldPanels =
        RenderSystem::AddCameraCollector([](const Camera&, DrawList& aList) { AppendWorldPanels(aList); });
}

void UISystem::Uninstall()
{
    if (!UISystemGlobals().hook) return;
    FrameLoop::RemoveStage(UISystemGlobals().hook);
    RenderSystem::RemoveHook(UISystemGlobals().overlay);
    RenderSystem::RemoveHook(UISystemGlobals().worldPanels);
    UISystemGlobals().hook = UISystemGlobals().overlay = UISystemGlobals().worldPanels = 0;
    UISystemGlobals().views.clear();
}

namespace
{
// Top panels: enabled panels with no panel above them; every widget that draws is below one.
std::vector<UIPanel*> TopPanels()
{
    std::vector<UIPanel*> top;
    for (UIPanel* p : UIPanel::Enabled())
    {
        bool nested = false;
        for (Transform* t = p->GetTransform().GetParent(); t && !nested; t = t->GetParent())
            if (UIPanel* above = t->GetGameObject().GetComponent<UIPanel>();
                above && above->IsActiveAndEnabled())
                nested = true;
        if (!nested) top.push_back(p);
    }
    return top;
}

void LayoutTree(Transform& aNode)
{
    GameObject& go = aNode.GetGameObject();
    if (!go.ActiveInHierarchy()) return;
    for (UIWidget* w : go.GetComponents<UIWidget>())
        if (w->IsEnabled() && w->IsAnchored()) w->UpdateAnchors();
    for (Transform* c : aNode.Children())
        LayoutTree(*c);
}
} // namespace

void UISystem::Layout()
{
    // Batch meshes are rebuilt every frame; start over so they never pile up.
    UISystemGlobals().batcher.used = 0;
    const std::vector<UIPanel*> top = TopPanels();
    for (UIPanel* p : top)
        if (auto* root = dynamic_cast<UIRoot*>(p)) root->CheckResize();
    // Parents before children, so a widget anchored to its parent sees the parent's new rectangle.
    for (UIPanel* p : top)
        LayoutTree(p->GetTransform());
}

void UISystem::CollectWidgets(Transform& aTop, std::vector<UIWidget*>& aOut)
{
    std::vector<Entry> entries;
    int order = 0;
    Walk(aTop, 0, entries, order);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b)
                     {
                         if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
                         if (a.depth != b.depth) return a.depth < b.depth;
                         return a.order < b.order;
                     });
    aOut.clear();
    for (auto& e : entries)
        aOut.push_back(e.widget);
}

UIWidget* UISystem::HitTest(UIRoot& aRoot, Vector2 aScreenPoint)
{
    std::vector<UIWidget*> widgets;
    CollectWidgets(aRoot.GetTransform(), widgets);
    const Vector2 local = aRoot.ScreenToLocal(aScreenPoint);
    const Vector3 world = aRoot.GetTransform().TransformPoint({local.x, local.y, 0});
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
    {
        UIWidget* w = *it;
        if (!w->IsTouchable()) continue;
        // World-space panels below a root are hit through their event camera, not here.
        if (UIPanel* p = w->Panel(); p && p->worldSpace) continue;
        if (w->ContainsWorld(world)) return w;
    }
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
        std::vector<UIWidget*> widgets;
        CollectWidgets(panel->GetTransform(), widgets);
        for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        {
            UIWidget* w = *it;
            if (!w->IsTouchable()) continue;
            // The widget's plane: its transform's local z = 0.
            const Transform& t = w->GetTransform();
            const Vector3 normal = t.TransformDirection({0, 0, 1});
            const float denom = glm::dot(normal, ray.direction);
            if (std::fabs(denom) < 1e-6f) continue;
            const float distance = glm::dot(t.GetPosition() - ray.origin, normal) / denom;
            if (distance < 0 || distance >= bestDistance) continue;
            if (!w->ContainsWorld(ray.GetPoint(distance))) continue;
            best = w;
            bestDistance = distance;
            break; // the rest of this panel is drawn below it
        }
    }
    return best;
}

void UISystem::BuildViews(std::vector<UIView>& aOut)
{
    aOut.clear();
    UISystemGlobals().batcher.used = 0;
    UISystemGlobals().batcher.quads = 0;
    // Screen-space roots draw by their depth, equal depths in the order they were enabled (a level's
    // own canvas can sit under the menu's screens).
    std::vector<UIPanel*> top = TopPanels();
    std::stable_sort(top.begin(), top.end(),
                     [](const UIPanel* a, const UIPanel* b) { return a->depth < b->depth; });
    for (UIPanel* panel : top)
    {
        auto* root = dynamic_cast<UIRoot*>(panel);
        if (!root || root->worldSpace) continue;
        UIView view;
        const Vector2 size = root->VirtualSize();
        const Matrix4 rootWorld = root->GetTransform().GetLocalToWorldMatrix();
        view.camera.view = glm::inverse(rootWorld);
        view.camera.projection =
            glm::ortho(-size.x * 0.5f, size.x * 0.5f, -size.y * 0.5f, size.y * 0.5f, -10000.f, 10000.f);
        view.camera.position = root->GetTransform().GetPosition() + Vector3(0, 0, 1000);
        view.camera.clearFlags = ClearFlags::DepthOnly;
        view.camera.cullingMask = 1u << kUILayer;
        view.camera.frustumCulling = false;
        std::vector<UIWidget*> widgets;
        CollectWidgets(root->GetTransform(), widgets);
        std::erase_if(widgets,
                      [](UIWidget* w)
                      {
                          UIPanel* p = w->Panel();
                          return p && p->worldSpace;
                      });
        Batch(widgets, glm::inverse(rootWorld), rootWorld, view.items);
        aOut.push_back(std::move(view));
    }
}

void UISystem::AppendWorldPanels(DrawList& aList)
{
    for (UIPanel* panel : UIPanel::Enabled())
    {
        if (!panel->worldSpace) continue;
        std::vector<UIWidget*> widgets;
        CollectWidgets(panel->GetTransform(), widgets);
        Batch(widgets, Matrix4(1.f), Matrix4(1.f), aList);
    }
}

int UISystem::LastQuadCount()
{
    return UISystemGlobals().batcher.quads;
}
} // namespace Anvil
