/*
 * Evaluates a curve from its keys or, when it has none, from a named ease, and describes both
 * types to the reflection registry. The factories only fill in keys or the ease name; Evaluate
 * does the work, holding the end values outside the keys and blending cubic segments between them.
 * It remembers the last ease name it parsed, so changing the name takes effect at the next call.
 */
#include "platform/tween/AnimationCurve.h"

#include "platform/base/Log.h"

#include <algorithm>

namespace Anvil
{
void Keyframe::Reflect(TypeBuilder<Keyframe>& aType)
{
    aType.Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
}

void AnimationCurve::Reflect(TypeBuilder<AnimationCurve>& aType)
{
    aType.Field("keys", &AnimationCurve::keys).Field("ease", &AnimationCurve::ease);
}

void RegisterCurveTypes()
{
    TypeRegistry::Register<Keyframe>("Keyframe");
    TypeRegistry::Register<AnimationCurve>("AnimationCurve");
}

AnimationCurve AnimationCurve::Linear(float aTime0, float aValue0, float aTime1, float aValue1)
{
    const float span = aTime1 - aTime0;
    // Two keys at the same time have no slope; 0 avoids the division by zero.
    const float slope = span != 0.f ? (aValue1 - aValue0) / span : 0.f;
    return AnimationCurve({{aTime0, aValue0, 0.f, slope}, {aTime1, aValue1, slope, 0.f}});
}

AnimationCurve AnimationCurve::EaseInOut(float aTime0, float aValue0, float aTime1, float aValue1)
{
    return AnimationCurve({{aTime0, aValue0, 0.f, 0.f}, {aTime1, aValue1, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::FromEase(Ease aEase)
{
    AnimationCurve curve;
    curve.ease = EaseName(aEase);
    return curve;
}

float AnimationCurve::Evaluate(float aTime) const
{
    if (keys.empty())
    {
        if (ease.empty()) return 0.f;
        if (ease != _parsedName)
        {
            // Parsed once per name, so a bad name is reported once, not every frame.
            _parsedName = ease;
            // Set first because ParseEase leaves its output alone when the name is unknown, so the
            // fallback stays in place.
            _parsedEase = DefaultEase;
            if (!ParseEase(ease, _parsedEase))
                Log::Warning("AnimationCurve ► unknown ease \"" + ease + "\"; using " +
                             EaseName(DefaultEase));
        }
        return EvaluateEase(_parsedEase, std::clamp(aTime, 0.f, 1.f));
    }
    if (keys.size() == 1 || aTime <= keys.front().time) return keys.front().value;
    if (aTime >= keys.back().time) return keys.back().value;

    // The segment holding aTime: keys are few, a forward walk is the cheapest.
    std::size_t i = 1;
    // Stops at the first key at or after aTime. With keys at 0, 1, 1 and 2, time 1 gives the first
    // key at 1 and any later time uses the second, which makes a step.
    while (i < keys.size() - 1 && keys[i].time < aTime)
        ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    const float span = b.time - a.time;
    // For ordinary numbers the checks above already ensure a.time < aTime <= b.time; this guards
    // the division for the rest, such as a NaN time.
    if (span <= 0.f) return b.value;
    const float t = (aTime - a.time) / span;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    // Tangents are slopes per unit of time, so span scales them to the segment. Linear(0, 0, 2, 4)
    // at 0.5 has t = 0.25 and slope 2: 0.5625 + 0.625 - 0.1875 = 1, which is on the line.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}
} // namespace Anvil
