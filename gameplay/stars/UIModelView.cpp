/*
 * Draws a 3D model inside the UI by means of an overlay pass of its own. Adopt takes the model out
 * of normal rendering, and while the component is enabled the pass gathers the renderers below
 * this object and draws them with a camera matched to the UI root. The pass captures this object,
 * so it has to be removed before the object goes away.
 */
#include "gameplay/stars/UIModelView.h"

#include "platform/data/LayerNames.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIRoot.h"

namespace Kiln
{
using namespace Anvil;

void UIModelView::Reflect(TypeBuilder<UIModelView>&) {}

void UIModelView::Adopt(GameObject& aModel)
{
    const int layer = LayerNames::NameToLayer(ModelLayer);
    // A negative layer means the name is not defined; the model then keeps its layers.
    if (layer >= 0) aModel.SetLayerRecursively(layer);
    // Disabled so the scene does not draw the model as well; Draw collects from the renderers
    // directly. Inactive children are included, in case they are switched on later.
    for (Renderer* renderer : aModel.GetComponentsInChildren<Renderer>(true))
        renderer->SetEnabled(false);
}

void UIModelView::OnEnable()
{
    // A non-zero id means the pass is registered; a second one would draw the model twice.
    if (_pass) return;
    _pass = RenderSystem::AddOverlayPass([this](RenderBackend& aBackend) { Draw(aBackend); });
}

void UIModelView::OnDisable()
{
    RemovePass();
}

void UIModelView::OnDestroy()
{
    RemovePass();
}

void UIModelView::RemovePass()
{
    if (_pass) RenderSystem::RemoveHook(_pass);
    // Zeroing the id makes a second call harmless, as when OnDestroy follows OnDisable.
    _pass = 0;
}

void UIModelView::Draw(RenderBackend& aBackend)
{
    _items.Clear();
    // Reset up front, so each early return below leaves a count of 0.
    _lastItems = 0;
    if (!GetGameObject().ActiveInHierarchy()) return;
    const UIRoot* root = GetGameObject().GetComponentInParent<UIRoot>();
    if (!root) return;
    GetGameObject().Walk(false,
                         [this](const GameObject& aObject)
                         {
                             for (Renderer* renderer : aObject.GetComponents<Renderer>())
                                 renderer->CollectDrawItems(_items);
                             return true;
                         });
    _lastItems = _items.Size();
    if (_items.Size() == 0) return;
    // The root's own view, as the widget kit draws it: its local units, looking down -Z.
    CameraData camera;
    const Vector2 size = root->VirtualSize();
    const Matrix4 rootWorld = root->GetTransform().GetLocalToWorldMatrix();
    camera.view = glm::inverse(rootWorld);
    // One unit equals one UI unit, centred on the root: a 1280 by 720 root spans -640 to 640 and
    // -360 to 360. The deep range keeps models on both sides of the root's plane.
    camera.projection =
        glm::ortho(-size.x * 0.5f, size.x * 0.5f, -size.y * 0.5f, size.y * 0.5f, -10000.f, 10000.f);
    camera.position = root->GetTransform().GetPosition() + Vector3(0, 0, 1000);
    // Keeps the picture drawn so far but clears its depth, so the scene cannot hide the model.
    camera.clearFlags = ClearFlags::DepthOnly;
    camera.frustumCulling = false;
    aBackend.Render(camera, RenderSystem::CurrentLighting(), _items);
}
} // namespace Kiln
