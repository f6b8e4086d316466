/*
 * Shapes the progress of a camera blend and picks the definition for a pair of camera names.
 * FindBlend returns a reference into the override list or to the default, so a caller that
 * outlives either must copy it.
 */
#include "platform/vcam/CameraBlend.h"

#include "platform/base/Math.h"

namespace Anvil
{
float CameraBlendDefinition::Weight(float aProgress) const
{
    // Clamping keeps overshooting progress at the end value. Halfway, EaseIn gives 0.25, HardIn
    // 0.125, EaseOut 0.75, HardOut 0.875, and EaseInOut and Linear 0.5.
    const float t = Math::Clamp01(aProgress), u = 1.f - t;
    switch (style)
    {
    case BlendStyle::Cut:
        return 1.f;
    case BlendStyle::EaseInOut:
        return t * t * (3.f - 2.f * t);
    case BlendStyle::EaseIn:
        return t * t;
    case BlendStyle::EaseOut:
        return 1.f - u * u;
    case BlendStyle::HardIn:
        return t * t * t;
    case BlendStyle::HardOut:
        return 1.f - u * u * u;
    case BlendStyle::Linear:
        break;
    }
    return t;
}

const CameraBlendDefinition& FindBlend(const std::vector<CameraBlendOverride>& aOverrides,
                                       const CameraBlendDefinition& aDefault, std::string_view aFrom,
                                       std::string_view aTo)
{
    const CameraBlendDefinition* anyToName = nullptr;
    const CameraBlendDefinition* nameToAny = nullptr;
    for (const CameraBlendOverride& o : aOverrides)
    {
        // An empty aFrom means no outgoing camera, so just "*" can match it.
        const bool fromExact = !aFrom.empty() && o.from == aFrom, toExact = o.to == aTo;
        const bool fromAny = o.from == "*", toAny = o.to == "*";
        if (fromExact && toExact) return o.blend;
        // Wildcard matches are remembered, not returned, since an exact pair may still follow; the
        // first of each kind is kept.
        if (fromAny && toExact && !anyToName) anyToName = &o.blend;
        if (fromExact && toAny && !nameToAny) nameToAny = &o.blend;
    }
    if (anyToName) return *anyToName;
    if (nameToAny) return *nameToAny;
    return aDefault;
}

void CameraBlendDefinition::Reflect(TypeBuilder<CameraBlendDefinition>& aType)
{
    aType.Field("style", &CameraBlendDefinition::style).Field("time", &CameraBlendDefinition::time);
}

void CameraBlendOverride::Reflect(TypeBuilder<CameraBlendOverride>& aType)
{
    aType.Field("from", &CameraBlendOverride::from)
        .Field("to", &CameraBlendOverride::to)
        .Field("blend", &CameraBlendOverride::blend);
}
} // namespace Anvil
