#pragma once
// FlyingCoin: one coin of the reward animation and its small state machine:
// it waits a random delay (invisible), fades in while it scatters to a random
// spot near its start, pauses there, flies to the target and finishes; the
// controller then frees it back into the pool. Positions are local to the
// coin container. The controller calls UpdateLogic once a frame while the
// coin is an entity of the engine (from Spawn until it is freed).
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "shell/menu/UIElement.h"

#include <cstdint>

namespace Kiln
{
class FlyingCoin : public UIElement
{
  public:
    enum class State : std::int32_t
    {
        Delay = 0,
        Spawn = 1,
        Wait = 2,
        Fly = 3,
        Finish = 4,
    };

    Anvil::Vector2 randomScale{0.5f, 1.f};   // uniform scale drawn between x and y at each spawn
    float spawnDelay = 0.15f;                // seconds before the coin appears
    float spawnRandomness = 0.1f;            // the delay varies by up to this either way
    float spawnAngle = 360.f;                // scatter direction drawn in [0, spawnAngle] degrees
    Anvil::Vector2 spawnDistance{5.f, 20.f}; // scatter distance drawn between x and y
    float spawnDuration = 1.f;
    Anvil::AnimationCurve spawnCurve; // scatter progress -> interpolation factor
    float waitTime = 0.25f;
    float waitTimeRandomness = 0.2f;
    float flyingDuration = 5.f;
    Anvil::AnimationCurve flyCurve; // flight progress -> interpolation factor

    // Activates the coin at aPosition heading for aTarget (container positions) and draws its randomness.
    void Spawn(const Anvil::Vector3& aPosition, const Anvil::Vector3& aTarget);
    // One step of the state machine; at most one state change per call.
    void UpdateLogic(float aDeltaTime);
    // Back into the pool: deactivated and free.
    void Free();

    [[nodiscard]] bool IsFree() const { return _isFree; }
    [[nodiscard]] State CurrentState() const { return _currentState; }
    [[nodiscard]] State PrevState() const { return _prevState; }
    void SetPrevState(State aState) { _prevState = aState; }
    [[nodiscard]] Anvil::Vector3 WaitPlace() const { return _waitPlace; }

    void Awake() override;
    static void Reflect(Anvil::TypeBuilder<FlyingCoin>& aType);

  private:
    // Advances aTime and places the coin on the way from aFrom to aTo; true once aTime passed aDuration.
    bool Travel(float& aTime, float aDeltaTime, const Anvil::Vector3& aFrom, const Anvil::Vector3& aTo,
                const Anvil::AnimationCurve& aCurve, float aDuration);

    float _delay = 0.f;
    Anvil::Vector3 _initialPos{0, 0, 0};
    Anvil::Vector3 _targetPlace{0, 0, 0};
    Anvil::Vector3 _waitPlace{0, 0, 0};
    float _waitTime = 0.f;
    float _spawnTime = 0.f;
    float _flyTime = 0.f;
    // A coin that has not woken yet is free too, so a pool of never-shown copies is still handed out.
    bool _isFree = true;
    State _currentState = State::Delay;
    State _prevState = State::Delay;
    Anvil::Tween _tweenAlpha;
};
} // namespace Kiln
