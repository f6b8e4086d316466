#pragma once
// One-call tweens of a transform (position, rotation, scale), punches and
// shakes of it, and of an object's alpha through a setter.
//
// Each reads its start value when the tween starts (after any delay the
// caller adds) and is set on its target (Tween::SetTarget): once the object
// is destroyed the tween stops without touching it and without calling back,
// and TweenManager::KillTweensOf(target) finds it. They use
// TweenManager::Main() unless given another manager.
#include "platform/base/Math.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenManager.h"

#include <utility>

namespace Anvil
{
class Transform;

// World position.
Tween TweenMove(Transform& aTarget, const Vector3& aTo, float aDuration,
                TweenManager& aManager = TweenManager::Main());
Tween TweenMoveLocal(Transform& aTarget, const Vector3& aTo, float aDuration,
                     TweenManager& aManager = TweenManager::Main());

// World rotation, the shortest way round (a turn of 360 degrees is no turn).
Tween TweenRotate(Transform& aTarget, const Quaternion& aTo, float aDuration,
                  TweenManager& aManager = TweenManager::Main());
Tween TweenRotateLocal(Transform& aTarget, const Quaternion& aTo, float aDuration,
                       TweenManager& aManager = TweenManager::Main());

// Euler angles in degrees, interpolated as numbers: the literal distance is
// travelled, so 0 -> 360 about an axis spins once. The start is the target's
// current Euler angles, each in [0, 360).
Tween TweenRotateEuler(Transform& aTarget, const Vector3& aDegrees, float aDuration,
                       TweenManager& aManager = TweenManager::Main());
Tween TweenRotateEulerLocal(Transform& aTarget, const Vector3& aDegrees, float aDuration,
                            TweenManager& aManager = TweenManager::Main());

// Local scale.
Tween TweenScale(Transform& aTarget, const Vector3& aTo, float aDuration,
                 TweenManager& aManager = TweenManager::Main());
Tween TweenScale(Transform& aTarget, float aUniform, float aDuration,
                 TweenManager& aManager = TweenManager::Main());

// Punches and shakes of the local position, rotation (degrees about each axis) and scale: they
// swing round the value the transform has when they start and end exactly on it (see
// TweenManager::Punch and Shake).
Tween TweenPunchPosition(Transform& aTarget, const Vector3& aPunch, float aDuration, int aVibrato = 10,
                         float aElasticity = 1.f, TweenManager& aManager = TweenManager::Main());
Tween TweenPunchRotation(Transform& aTarget, const Vector3& aDegrees, float aDuration, int aVibrato = 10,
                         float aElasticity = 1.f, TweenManager& aManager = TweenManager::Main());
Tween TweenPunchScale(Transform& aTarget, const Vector3& aPunch, float aDuration, int aVibrato = 10,
                      float aElasticity = 1.f, TweenManager& aManager = TweenManager::Main());
Tween TweenShakePosition(Transform& aTarget, const Vector3& aStrength, float aDuration, int aVibrato = 10,
                         float aRandomness = 90.f, bool aFadeOut = true,
                         TweenManager& aManager = TweenManager::Main());
Tween TweenShakeRotation(Transform& aTarget, const Vector3& aDegrees, float aDuration, int aVibrato = 10,
                         float aRandomness = 90.f, bool aFadeOut = true,
                         TweenManager& aManager = TweenManager::Main());
Tween TweenShakeScale(Transform& aTarget, const Vector3& aStrength, float aDuration, int aVibrato = 10,
                      float aRandomness = 90.f, bool aFadeOut = true,
                      TweenManager& aManager = TweenManager::Main());

// An alpha (or any float of aTarget) through its getter and setter, bound to aTarget's liveness.
// Setters capturing one pointer are stored without an allocation.
template <typename Getter, typename Setter>
Tween TweenAlpha(const Object& aTarget, Getter&& aGetAlpha, Setter&& aSetAlpha, float aTo, float aDuration,
                 TweenManager& aManager = TweenManager::Main())
{
    return aManager.To(std::forward<Getter>(aGetAlpha), std::forward<Setter>(aSetAlpha), aTo, aDuration)
        .SetTarget(aTarget);
}
} // namespace Anvil
