/*
 * Offers one-call tweens of a transform's position, rotation and scale, built on TweenManager.
 * Each public function picks a property type, which pairs a Transform getter with its setter, and
 * passes it to one of three templates that create a To, Punch or Shake tween. The templates then
 * call SetTarget, which is essential because the getter and setter hold a bare pointer to the
 * transform. No state is kept here, so a new property needs only another alias and a function that
 * uses it.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/scene/Transform.h"

#include <type_traits>

namespace Anvil
{
namespace
{
// A transform property as the getter and setter a tween reads and writes. They capture only
// the transform pointer, so their setters stay inside the tween record.
template <auto Get, auto Set> struct TransformProperty
{
    // Not owned. The closures below copy this pointer, so the property object may go away after
    // they are made, but the transform must outlive their use.
    Transform* t;
    auto Getter() const
    {
        // Copies the pointer instead of capturing this, which would leave the closure pointing at
        // the template's local p after it returns. The lambda returns by value, so the tween gets
        // a copy of the property.
        return [t = t] { return (t->*Get)(); };
    }
    auto Setter() const
    {
        // The generic parameter lets one template serve both Vector3 and Quaternion properties.
        return [t = t](const auto& aValue) { (t->*Set)(aValue); };
    }
};
using WorldPosition = TransformProperty<&Transform::GetPosition, &Transform::SetPosition>;
using LocalPosition = TransformProperty<&Transform::GetLocalPosition, &Transform::SetLocalPosition>;
using WorldRotation = TransformProperty<&Transform::GetRotation, &Transform::SetRotation>;
using LocalRotation = TransformProperty<&Transform::GetLocalRotation, &Transform::SetLocalRotation>;
using WorldEuler = TransformProperty<&Transform::GetEulerAngles, &Transform::SetEulerAngles>;
using LocalEuler = TransformProperty<&Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles>;
using LocalScale = TransformProperty<&Transform::GetLocalScale, &Transform::SetLocalScale>;

// Property has to be named by the caller, as no argument reveals it, while T follows from aTo. The
// two must agree: a Quaternion goes with a rotation property, a Vector3 with the others.
template <typename Property, typename T>
Tween TransformTo(Transform& aTarget, const T& aTo, float aDuration, TweenManager& aManager)
{
    const Property p{&aTarget};
    return aManager.To(p.Getter(), p.Setter(), aTo, aDuration).SetTarget(aTarget);
}
// Punches and shakes: a rotation's strength is in degrees about each axis.
template <typename Property>
Tween TransformPunch(Transform& aTarget, const Vector3& aPunch, float aDuration, int aVibrato,
                     float aElasticity, TweenManager& aManager)
{
    const Property p{&aTarget};
    // The strength is a Vector3 of degrees but the property is a Quaternion, so rotations need
    // their own manager call. With if constexpr the branch not taken is not instantiated for the
    // property. Only LocalRotation is recognised, so punching a world rotation would need this
    // test, and the one in TransformShake, widened.
    if constexpr (std::is_same_v<Property, LocalRotation>)
        return aManager.PunchRotation(p.Getter(), p.Setter(), aPunch, aDuration, aVibrato, aElasticity)
            .SetTarget(aTarget);
    else
        return aManager.Punch(p.Getter(), p.Setter(), aPunch, aDuration, aVibrato, aElasticity)
            .SetTarget(aTarget);
}

template <typename Property>
Tween TransformShake(Transform& aTarget, const Vector3& aStrength, float aDuration, int aVibrato,
                     float aRandomness, bool aFadeOut, TweenManager& aManager)
{
    const Property p{&aTarget};
    // The same choice as in TransformPunch, with randomness and fade-out passed on unchanged.
    if constexpr (std::is_same_v<Property, LocalRotation>)
        return aManager
            .ShakeRotation(p.Getter(), p.Setter(), aStrength, aDuration, aVibrato, aRandomness, aFadeOut)
            .SetTarget(aTarget);
    else
        return aManager.Shake(p.Getter(), p.Setter(), aStrength, aDuration, aVibrato, aRandomness, aFadeOut)
            .SetTarget(aTarget);
}
} // namespace

// The end value goes through the world accessors, so it stays a world position even if the
// transform has a parent.
Tween TweenMove(Transform& aTarget, const Vector3& aTo, float aDuration, TweenManager& aManager)
{
    return TransformTo<WorldPosition>(aTarget, aTo, aDuration, aManager);
}

// Differs from TweenMove only in the property, so aTo is read relative to the parent.
Tween TweenMoveLocal(Transform& aTarget, const Vector3& aTo, float aDuration, TweenManager& aManager)
{
    return TransformTo<LocalPosition>(aTarget, aTo, aDuration, aManager);
}

// The Quaternion passes through to the manager as it is, so the blend is between orientations and
// not between angles.
Tween TweenRotate(Transform& aTarget, const Quaternion& aTo, float aDuration, TweenManager& aManager)
{
    return TransformTo<WorldRotation>(aTarget, aTo, aDuration, aManager);
}

Tween TweenRotateLocal(Transform& aTarget, const Quaternion& aTo, float aDuration, TweenManager& aManager)
{
    return TransformTo<LocalRotation>(aTarget, aTo, aDuration, aManager);
}

// The Euler accessors make this a Vector3 tween: from 0 to 360 about an axis, half progress sets
// 180, where a quaternion would see no turn at all.
Tween TweenRotateEuler(Transform& aTarget, const Vector3& aDegrees, float aDuration, TweenManager& aManager)
{
    return TransformTo<WorldEuler>(aTarget, aDegrees, aDuration, aManager);
}

Tween TweenRotateEulerLocal(Transform& aTarget, const Vector3& aDegrees, float aDuration,
                            TweenManager& aManager)
{
    return TransformTo<LocalEuler>(aTarget, aDegrees, aDuration, aManager);
}

Tween TweenScale(Transform& aTarget, const Vector3& aTo, float aDuration, TweenManager& aManager)
{
    return TransformTo<LocalScale>(aTarget, aTo, aDuration, aManager);
}

// A factor of 2 becomes (2, 2, 2) and goes through the Vector3 overload, so all three axes change
// together.
Tween TweenScale(Transform& aTarget, float aUniform, float aDuration, TweenManager& aManager)
{
    return TweenScale(aTarget, Vector3(aUniform, aUniform, aUniform), aDuration, aManager);
}

// Works on the local position, so the swing rides along with a parent that moves meanwhile.
Tween TweenPunchPosition(Transform& aTarget, const Vector3& aPunch, float aDuration, int aVibrato,
                         float aElasticity, TweenManager& aManager)
{
    return TransformPunch<LocalPosition>(aTarget, aPunch, aDuration, aVibrato, aElasticity, aManager);
}

// Choosing LocalRotation is what sends the degrees to PunchRotation inside the template.
Tween TweenPunchRotation(Transform& aTarget, const Vector3& aDegrees, float aDuration, int aVibrato,
                         float aElasticity, TweenManager& aManager)
{
    return TransformPunch<LocalRotation>(aTarget, aDegrees, aDuration, aVibrato, aElasticity, aManager);
}

// aPunch is an amount swung around the current scale, not a scale to reach.
Tween TweenPunchScale(Transform& aTarget, const Vector3& aPunch, float aDuration, int aVibrato,
                      float aElasticity, TweenManager& aManager)
{
    return TransformPunch<LocalScale>(aTarget, aPunch, aDuration, aVibrato, aElasticity, aManager);
}

// Local as with the punch, so a parent can move while the shake plays.
Tween TweenShakePosition(Transform& aTarget, const Vector3& aStrength, float aDuration, int aVibrato,
                         float aRandomness, bool aFadeOut, TweenManager& aManager)
{
    return TransformShake<LocalPosition>(aTarget, aStrength, aDuration, aVibrato, aRandomness, aFadeOut,
                                         aManager);
}

// Uses the same property as TweenPunchRotation. Both write the local rotation, so running them
// together on one transform makes them overwrite each other.
Tween TweenShakeRotation(Transform& aTarget, const Vector3& aDegrees, float aDuration, int aVibrato,
                         float aRandomness, bool aFadeOut, TweenManager& aManager)
{
    return TransformShake<LocalRotation>(aTarget, aDegrees, aDuration, aVibrato, aRandomness, aFadeOut,
                                         aManager);
}

// aStrength is relative to the current scale, as in TweenPunchScale.
Tween TweenShakeScale(Transform& aTarget, const Vector3& aStrength, float aDuration, int aVibrato,
                      float aRandomness, bool aFadeOut, TweenManager& aManager)
{
    return TransformShake<LocalScale>(aTarget, aStrength, aDuration, aVibrato, aRandomness, aFadeOut,
                                      aManager);
}
} // namespace Anvil
