/*
 * Keeps a list of camera objects and picks the live one by writing priorities. Awake fills the
 * list by tag and makes startCam live; SetLive walks whatever is listed at that moment, so a
 * camera must be added before it can be chosen. The choice is kept in liveCam, which
 * SetFinishTargetCam then aims.
 */
#include "gameplay/states/CameraManager.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/vcam/VirtualCamera.h"

#include <algorithm>

namespace Kiln
{
using namespace Anvil;

void CameraManager::Reflect(TypeBuilder<CameraManager>& aType)
{
    aType.Field("cameraUI", &CameraManager::cameraUI);
}

void CameraManager::Awake()
{
    cameras.clear();
    for (GameObject* camera : SceneManager::FindGameObjectsWithTag(CameraTag))
        cameras.emplace_back(camera);
    SetLive("startCam");
}

void CameraManager::SetLive(std::string_view aTargetCam)
{
    for (const Ref<GameObject>& entry : cameras)
    {
        GameObject* object = entry.Get();
        if (!object) continue;
        VirtualCamera* camera = object->GetComponent<VirtualCamera>();
        if (!camera) continue;
        if (object->GetName() == aTargetCam)
        {
            camera->SetPriority(LivePriority);
            // If several cameras share the name, liveCam ends at the last one listed; if none
            // matches, it keeps its former value.
            liveCam = Ref<VirtualCamera>(camera);
        }
        else
            camera->SetPriority(0);
    }
}

void CameraManager::SetFinishTargetCam(Transform* aTarget)
{
    if (VirtualCamera* live = liveCam.Get())
    {
        live->SetFollow(aTarget);
        live->SetLookAt(aTarget);
    }
}

void CameraManager::CleanCrossSceneCams()
{
    // Going from the back, an erase shifts only entries already checked. Testing before
    // decrementing stops an empty list without wrapping the unsigned index.
    for (std::size_t i = cameras.size(); i-- > 0;)
        if (!cameras[i]) cameras.erase(cameras.begin() + static_cast<std::ptrdiff_t>(i));
}

bool CameraManager::Contains(const GameObject* aCamera) const
{
    return std::any_of(cameras.begin(), cameras.end(),
                       [aCamera](const Ref<GameObject>& aEntry) { return aEntry.Get() == aCamera; });
}

void CameraManager::AddCamera(GameObject* aCamera)
{
    if (aCamera && !Contains(aCamera)) cameras.emplace_back(aCamera);
}
} // namespace Kiln
