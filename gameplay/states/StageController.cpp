/*
 * Connects a level to the longer-lived managers when it starts. Its cameras go into the
 * CameraManager list, where SetLive can find them by name, and the saved level number goes through
 * OfferedOrder to the order pool. A missing camera manager or pool skips just that step.
 */
#include "gameplay/states/StageController.h"

#include "gameplay/orders/IOrderPool.h"
#include "gameplay/states/CameraManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "shell/save/SaveBox.h"

namespace Kiln
{
using namespace Anvil;

void StageController::Reflect(TypeBuilder<StageController>& aType)
{
    aType.Field("stageCams", &StageController::stageCams);
}

int StageController::OfferedOrder(int aDisplayLevelIndex, int aPoolSize)
{
    // Guards the modulo below against a zero divisor. With 4 orders, level 1 gives 0 and level 5
    // gives 0 again; level 0 gives (-1 + 4) % 4 = 3.
    if (aPoolSize <= 0) return -1;
    // Never negative, whatever the saved level number.
    return ((aDisplayLevelIndex - 1) % aPoolSize + aPoolSize) % aPoolSize;
}

IOrderPool* StageController::FindOrderPool()
{
    return SceneManager::FindObjectOfType<IOrderPool>();
}

void StageController::Start()
{
    if (CameraManager* cameras = CameraManager::Instance())
    {
        cameras->CleanCrossSceneCams();
        for (const Ref<GameObject>& camera : stageCams)
            cameras->AddCamera(camera.Get());
    }
    GameManager::OnGameStateChange().Subscribe(Watch(), [this](GameManager::GameStates aState)
                                               { OnGameStateChange(aState); });
    if (IOrderPool* pool = FindOrderPool())
    {
        const int offered = OfferedOrder(SaveBoxLoader::Load().displayLevelIndex, pool->OrderCount());
        if (offered >= 0) pool->SetOfferedOrder(offered);
    }
}

void StageController::OnGameStateChange(GameManager::GameStates) {}
} // namespace Kiln
