/*
 * Turns state changes into camera changes and runs the slow-motion ramp. SetGameState stores the
 * value and raises the event; the manager hears its own event through the subscription made in
 * Start and passes the camera name on to CameraManager. SetTime, StartSlowTime and ResetTime share
 * SlowTimeInAction, which lets one ramp run at a time.
 */
#include "gameplay/states/GameManager.h"

#include "gameplay/states/CameraManager.h"
#include "platform/base/Context.h"
#include "platform/time/Time.h"
#include "platform/vcam/VirtualCamera.h"

#include <algorithm>

namespace Kiln
{
using namespace Anvil;

namespace
{
// The static events of the game manager: they outlive scenes, not the run.
struct GameManagerEvents
{
    Event<GameManager::GameStates> stateChange;
    Event<ScriptableOrder*> orderAccept;
    Event<> orderCancel;
};
GameManagerEvents& GameManagerGlobals()
{
    return Context::Current().Get<GameManagerEvents>();
}

constexpr float GameManagerStartFieldOfView = 60.f;
} // namespace

Event<GameManager::GameStates>& GameManager::OnGameStateChange()
{
    return GameManagerGlobals().stateChange;
}
Event<ScriptableOrder*>& GameManager::OnOrderAccept()
{
    return GameManagerGlobals().orderAccept;
}
Event<>& GameManager::OnOrderCancel()
{
    return GameManagerGlobals().orderCancel;
}

void GameManager::Reflect(TypeBuilder<GameManager>& aType)
{
    aType.Field("gameState", &GameManager::gameState);
}

void GameManager::SetGameState(GameStates aState)
{
    gameState = aState;
    OnGameStateChange().Raise(aState);
}

const char* GameManager::CameraOf(GameStates aState)
{
    switch (aState)
    {
    case GameStates::Stage:
        return "stageCam";
    case GameStates::Start:
        return "startCam";
    case GameStates::GamePlay:
        return "gameplayCam";
    case GameStates::Order:
        return "orderCam";
    case GameStates::Finish:
        return "finishCam";
    case GameStates::Paused:
        break;
    }
    return nullptr;
}

void GameManager::Start()
{
    // Subscribes before the first SetGameState, so that the Start state raised next already
    // reaches SwitchCamera.
    OnGameStateChange().Subscribe(Watch(), [this](GameStates aState) { SwitchCamera(aState); });
    SetGameState(GameStates::Start);
}

void GameManager::SwitchCamera(GameStates aState)
{
    const char* name = CameraOf(aState);
    CameraManager* cameras = CameraManager::Instance();
    // Paused has no camera name, so the camera that was live stays live.
    if (!name || !cameras) return;
    cameras->SetLive(name);
    if (aState == GameStates::Start)
        if (VirtualCamera* live = cameras->LiveCamera())
            live->Lens().fieldOfView = GameManagerStartFieldOfView;
}

void GameManager::SetTime(float aTargetTime, float aDuration)
{
    if (aTargetTime == 1.f)
    {
        ResetTime();
        return;
    }
    if (SlowTimeInAction) return;
    StartRoutine(StartSlowTime(aTargetTime, aDuration));
}

Routine GameManager::StartSlowTime(float aTargetTime, float aDuration)
{
    SlowTimeInAction = true;
    float elapsed = 0.f;
    Time::SetTimeScale(1.f);
    while (elapsed < aDuration)
    {
        // Linear from 1 to the target: for target 0.2 over 1 s, at elapsed 0.5 the scale is 1 -
        // 0.8 * 0.5 = 0.6.
        Time::SetTimeScale(1.f + (aTargetTime - 1.f) * (elapsed / aDuration));
        // Unscaled time keeps the ramp's length independent of the scale it is lowering.
        elapsed += Time::UnscaledDeltaTime();
        co_await NextFrame{};
    }
    // Lands exactly on the target, which the last loop step need not reach. With a duration of 0
    // the loop is skipped and this line alone sets the scale, as TimeFeedback relies on.
    Time::SetTimeScale(aTargetTime);
    SlowTimeInAction = false;
}

void GameManager::TimeFeedback()
{
    SetTime(0.1f, 0.f);
    Invoke([this] { ResetTime(); }, 0.2f);
}

void GameManager::ResetTime()
{
    StopAllRoutines();
    // A stopped ramp never reaches its own last line, so the flag is cleared here; left set, it
    // would make SetTime ignore later ramps.
    SlowTimeInAction = false;
    Time::SetTimeScale(1.f);
}
} // namespace Kiln
