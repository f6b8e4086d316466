/*
 * Runs one coin from launch to landing. Spawn draws all random values up front and stores start,
 * scatter spot and target; UpdateLogic then uses up the delay, moves the coin to the scatter spot,
 * uses up the wait and flies it on, with Travel doing both moves. The coin stops in Finish and
 * stays there until its owner calls Free.
 */
#include "ui/flyingcoins/FlyingCoin.h"

#include "core/extensions/LoomRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/extensions/UIWidgetExtension.h"

#include <cmath>

namespace Kiln
{
using namespace Anvil;
using Loom::LoomRandom;

void FlyingCoin::Awake()
{
    UIElement::Awake();
    // A coin woken by its own Spawn keeps flying; only a pooled copy is put away.
    if (_isFree) Free();
}

void FlyingCoin::Spawn(const Vector3& aPosition, const Vector3& aTarget)
{
    // Cleared before activation, because activation can run Awake, which frees a coin still marked
    // free.
    _isFree = false;
    GetGameObject().SetActive(true);
    _initialPos = aPosition;
    _targetPlace = aTarget;
    T().SetLocalPosition(aPosition);

    const float s = LoomRandom::Range(randomScale);
    T().SetLocalScale(Vector3(s, s, s));

    // With the defaults 0.15 and 0.1 the delay lies between 0.05 and 0.25 s; a negative result
    // just ends on the first update.
    _delay = spawnDelay + LoomRandom::Range(-spawnRandomness, spawnRandomness);
    const float angle = LoomRandom::Range(0.f, spawnAngle) * Math::Deg2Rad;
    const float distance = LoomRandom::Range(spawnDistance);
    // Polar offset from the start: from (3, 4), angle 90 degrees and distance 10 give (3, 14).
    _waitPlace =
        Vector3(_initialPos.x + distance * std::cos(angle), _initialPos.y + distance * std::sin(angle), 0.f);
    _waitTime = waitTime + LoomRandom::Range(-waitTimeRandomness, waitTimeRandomness);

    _currentState = _prevState = State::Delay;
    // A fade left from an earlier flight would go on writing alpha over the 0 set next.
    _tweenAlpha.Kill();
    SetAlpha(0.f);
    _spawnTime = _flyTime = 0.f;
}

bool FlyingCoin::Travel(float& aTime, float aDeltaTime, const Vector3& aFrom, const Vector3& aTo,
                        const AnimationCurve& aCurve, float aDuration)
{
    aTime += aDeltaTime;
    // A zero duration lands at once instead of dividing by zero.
    const float t = aCurve.Evaluate(aDuration > 0.f ? aTime / aDuration : 1.f);
    T().SetLocalPosition(Vector3((1.f - t) * aFrom.x + t * aTo.x, (1.f - t) * aFrom.y + t * aTo.y, 0.f));
    // Strictly greater: with a duration of 1 and steps of 0.4 the third call, at 1.2, returns
    // true, after the curve was evaluated at 1.2. The curve's value past 1 therefore decides where
    // the coin ends.
    return aTime > aDuration;
}

void FlyingCoin::UpdateLogic(float aDeltaTime)
{
    switch (_currentState)
    {
    case State::Delay:
        _delay -= aDeltaTime;
        if (_delay <= 0.f)
        {
            _tweenAlpha.Kill();
            _tweenAlpha = UIWidgetExtension::DoAlpha(Widget(), 1.f, 0.25f).SetEase(Ease::OutSine);
            _currentState = State::Spawn;
        }
        break;
    case State::Spawn:
        // Time left over from a phase is not carried into the next one.
        if (Travel(_spawnTime, aDeltaTime, _initialPos, _waitPlace, spawnCurve, spawnDuration))
            _currentState = State::Wait;
        break;
    case State::Wait:
        _waitTime -= aDeltaTime;
        if (_waitTime <= 0.f) _currentState = State::Fly;
        break;
    case State::Fly:
        if (Travel(_flyTime, aDeltaTime, _waitPlace, _targetPlace, flyCurve, flyingDuration))
            _currentState = State::Finish;
        break;
    case State::Finish:
        break;
    }
}

void FlyingCoin::Free()
{
    _tweenAlpha.Kill();
    GetGameObject().SetActive(false);
    _isFree = true;
}

void FlyingCoin::Reflect(TypeBuilder<FlyingCoin>& aType)
{
    aType.Base<UIElement>()
        .Field("randomScale", &FlyingCoin::randomScale)
        .Field("spawnDelay", &FlyingCoin::spawnDelay)
        .Field("spawnRandomness", &FlyingCoin::spawnRandomness)
        .Field("spawnAngle", &FlyingCoin::spawnAngle)
        .Field("spawnDistance", &FlyingCoin::spawnDistance)
        .Field("spawnDuration", &FlyingCoin::spawnDuration)
        .Field("spawnCurve", &FlyingCoin::spawnCurve)
        .Field("waitTime", &FlyingCoin::waitTime)
        .Field("waitTimeRandomness", &FlyingCoin::waitTimeRandomness)
        .Field("flyingDuration", &FlyingCoin::flyingDuration)
        .Field("flyCurve", &FlyingCoin::flyCurve);
}
} // namespace Kiln
