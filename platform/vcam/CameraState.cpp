/*
 * Mixes two camera states into one, with the factor clamped so that the result does not overshoot
 * either end.
 */
#include "platform/vcam/CameraState.h"

namespace Anvil
{
CameraState CameraState::Lerp(const CameraState& aA, const CameraState& aB, float aT)
{
    const float t = Math::Clamp01(aT);
    CameraState out;
    out.position = aA.position + (aB.position - aA.position) * t;
    // glm::slerp falls back to a plain linear mix for nearly equal rotations, which is slightly
    // short of unit length; normalizing restores it.
    out.rotation = glm::normalize(glm::slerp(aA.rotation, aB.rotation, t));
    out.lens.fieldOfView = Math::Lerp(aA.lens.fieldOfView, aB.lens.fieldOfView, t);
    out.lens.nearClipPlane = Math::Lerp(aA.lens.nearClipPlane, aB.lens.nearClipPlane, t);
    out.lens.farClipPlane = Math::Lerp(aA.lens.farClipPlane, aB.lens.farClipPlane, t);
    return out;
}

void LensSettings::Reflect(TypeBuilder<LensSettings>& aType)
{
    aType.Field("fieldOfView", &LensSettings::fieldOfView)
        .Field("nearClipPlane", &LensSettings::nearClipPlane)
        .Field("farClipPlane", &LensSettings::farClipPlane);
}
} // namespace Anvil
