#include "platform/tween/TransformTweens.h"

#include "platform/scene/Transform.h"

namespace Anvil
{
// The lambdas capture only the transform pointer, so their setters stay inside the tween record.
Tween TweenMove(Transform& aTarget, const Vector3& aTo, float aDuration, TweenManager& aManager)
{
    Transform* t = &aTarget;
    return aManager
        .To([t] { return t->GetPosition(); }, [t](const Vector3& aValue) { t->SetPosition(aValue); }, aTo,
            aDuration)
        .BindTo(aTarget.Watch());
}

Tween TweenMoveLocal(Transform& aTarget, const Vector3& aTo, float aDuration, TweenManager& aManager)
{
    Transform* t = &aTarget;
    return aManager
        .To([t] { return t->GetLocalPosition(); },
            [t](const Vector3& aValue) { t->SetLocalPosition(aValue); }, aTo, aDuration)
        .BindTo(aTarget.Watch());
}

Tween TweenRotate(Transform& aTarget, const Quaternion& aTo, float aDuration, TweenManager& aManager)
{
    Transform* t = &aTarget;
    return aManager
        .To([t] { return t->GetRotation(); }, [t](const Quaternion& aValue) { t->SetRotation(aValue); }, aTo,
            aDuration)
        .BindTo(aTarget.Watch());
}

Tween TweenRotateLocal(Transform& aTarget, const Quaternion& aTo, float aDuration, TweenManager& aManager)
{
    Transform* t = &aTarget;
    return aManager
        .To([t] { return t->GetLocalRotation(); },
            [t](const Quaternion& aValue) { t->SetLocalRotation(aValue); }, aTo, aDuration)
        .BindTo(aTarget.Watch());
}

Tween TweenRotateEuler(Transform& aTarget, const Vector3& aDegrees, float aDuration, TweenManager& aManager)
{
    Transform* t = &aTarget;
    return aManager
        .To([t] { return t->GetEulerAngles(); }, [t](const Vector3& aValue) { t->SetEulerAngles(aValue); },
            aDegrees, aDuration)
        .BindTo(aTarget.Watch());
}

Tween TweenRotateEulerLocal(Transform& aTarget, const Vector3& aDegrees, float aDuration,
                            TweenManager& aManager)
{
    Transform* t = &aTarget;
    return aManager
        .To([t] { return t->GetLocalEulerAngles(); },
            [t](const Vector3& aValue) { t->SetLocalEulerAngles(aValue); }, aDegrees, aDuration)
        .BindTo(aTarget.Watch());
}

Tween TweenScale(Transform& aTarget, const Vector3& aTo, float aDuration, TweenManager& aManager)
{
    Transform* t = &aTarget;
    return aManager
        .To([t] { return t->GetLocalScale(); }, [t](const Vector3& aValue) { t->SetLocalScale(aValue); }, aTo,
            aDuration)
        .BindTo(aTarget.Watch());
}

Tween TweenScale(Transform& aTarget, float aUniform, float aDuration, TweenManager& aManager)
{
    return TweenScale(aTarget, Vector3(aUniform, aUniform, aUniform), aDuration, aManager);
}
} // namespace Anvil
