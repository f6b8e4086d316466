/*
 * Chooses the camera for world-space panels and fills it in on those that lack one.
 */
#include "gameplay/orders/WorldCanvas.h"

#include "gameplay/states/CameraManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIPanel.h"

namespace Kiln::WorldCanvas
{
using namespace Anvil;

Camera* EventCamera()
{
    if (const CameraManager* cameras = CameraManager::Instance())
        if (Camera* ui = cameras->cameraUI.Get()) return ui;
    return Camera::Main();
}

void Attach(GameObject& aRoot)
{
    Camera* camera = EventCamera();
    if (!camera) return;
    // Screen-space panels and panels with a camera of their own are left alone, so a second call
    // overrides nothing already set.
    for (UIPanel* panel : aRoot.GetComponentsInChildren<UIPanel>(true))
        if (panel->worldSpace && !panel->eventCamera) panel->eventCamera = Ref<Camera>(camera);
}
} // namespace Kiln::WorldCanvas
