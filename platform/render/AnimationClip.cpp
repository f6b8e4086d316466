/*
 * Evaluates a track at a point in time and registers the fields of clips, tracks, events and
 * states for reflection. Sample is the one computation; Animator::Apply calls it for each bound
 * track whenever it writes a pose. It keeps no state between calls, so times may be asked for in
 * any order.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>

namespace Anvil
{
Vector4 AnimationTrack::Sample(float aTime) const
{
    if (keys.empty()) return Vector4(0.f);
    if (aTime <= keys.front().time) return keys.front().value;
    if (aTime >= keys.back().time) return keys.back().value;
    // Needs keys sorted by time. The two clamps above leave aTime strictly inside the range, so
    // `next` is neither begin nor end and `next - 1` is valid. Where keys share a time, the last
    // of them becomes `a`, giving a jump.
    const auto next = std::upper_bound(keys.begin(), keys.end(), aTime,
                                       [](float aT, const AnimationKey& aKey) { return aT < aKey.time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    if (property == AnimatedProperty::Active) return a.value;
    const float span = b.time - a.time;
    float t = span > 0.f ? (aTime - a.time) / span : 1.f;
    // Eases in and out: t = 0.25 becomes 0.0625 * 2.5 = 0.156, while 0, 0.5 and 1 stay put.
    if (smooth) t = t * t * (3.f - 2.f * t);
    return a.value + (b.value - a.value) * t;
}

void AnimationKey::Reflect(TypeBuilder<AnimationKey>& aType)
{
    aType.Field("time", &AnimationKey::time).Field("value", &AnimationKey::value);
}

void AnimationTrack::Reflect(TypeBuilder<AnimationTrack>& aType)
{
    aType.Field("path", &AnimationTrack::path)
        .Field("property", &AnimationTrack::property)
        .Field("smooth", &AnimationTrack::smooth)
        .Field("keys", &AnimationTrack::keys);
}

void AnimationEventKey::Reflect(TypeBuilder<AnimationEventKey>& aType)
{
    aType.Field("time", &AnimationEventKey::time).Field("name", &AnimationEventKey::name);
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& aType)
{
    aType.Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("tracks", &AnimationClip::tracks)
        .Field("events", &AnimationClip::events);
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& aType)
{
    aType.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("next", &AnimatorState::next);
}
} // namespace Anvil
