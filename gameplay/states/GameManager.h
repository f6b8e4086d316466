#pragma once
// Game states, time and cameras of a level.
//
// GameManager (a scene singleton of the level) holds the current game state,
// broadcasts every write of it through the static OnGameStateChange event
// (also when the value does not change) and makes the camera of each state
// live through the CameraManager. It enters Start when it starts. It also
// ramps the game's time scale for slow motion (SetTime, TimeFeedback,
// ResetTime), in real time, as frame routines of its own.
//
// The three static events outlive every scene (they live in the engine
// context); a listener subscribes with its own LifeWatch, so it never hears
// an event after its object is gone. Main thread only.
#include "core/scene/Singleton.h"
#include "platform/base/Event.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/time/Routine.h"

namespace Kiln
{
class ScriptableOrder;

class GameManager : public Loom::Singleton<GameManager>
{
  public:
    enum class GameStates
    {
        Stage = 0,    // "stageCam": resumes an order in progress
        Start = 1,    // "startCam", field of view 60: the manager has started
        GamePlay = 2, // "gameplayCam": working on the order
        Order = 3,    // "orderCam": the order card is shown
        Finish = 4,   // "finishCam": a finishing shot
        Paused = 5,   // camera unchanged: the stars screen
    };

    GameStates gameState = GameStates::Start;
    bool SlowTimeInAction = false; // a slow-motion ramp is running

    [[nodiscard]] static Anvil::Event<GameStates>& OnGameStateChange();
    [[nodiscard]] static Anvil::Event<ScriptableOrder*>& OnOrderAccept();
    [[nodiscard]] static Anvil::Event<>& OnOrderCancel();

    [[nodiscard]] GameStates GameState() const { return gameState; }
    // Stores the state and raises OnGameStateChange, every time.
    void SetGameState(GameStates aState);

    // Scale 1 at once (stopping any ramp); otherwise a ramp to aTargetTime over aDuration
    // real seconds, ignored while another ramp runs.
    void SetTime(float aTargetTime, float aDuration);
    // A short freeze: scale 0.1 at once, back to 1 after 0.2 s of scaled time.
    void TimeFeedback();
    // Stops any ramp; scale 1.
    void ResetTime();

    // The live camera's name for a state, or null for Paused.
    [[nodiscard]] static const char* CameraOf(GameStates aState);

    void Start() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<GameManager>& aType);

  private:
    Anvil::Routine StartSlowTime(float aTargetTime, float aDuration);
    void SwitchCamera(GameStates aState);
};
} // namespace Kiln
