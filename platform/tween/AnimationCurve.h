#pragma once
// AnimationCurve: a designer-made curve from a number to a number, for
// motions that map progress (time / duration) to an interpolation factor.
//
// Keys are cubic Hermite segments (time, value and the slope on either side
// of the key), sorted by time; before the first key and after the last the
// curve holds the end value. An empty curve evaluates to 0 everywhere. A
// curve with no keys may name one of the tween eases instead ("ease":
// "OutCubic" in designer data), which is then evaluated clamped to [0, 1].
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/Ease.h"

#include <string>
#include <vector>

namespace Anvil
{
struct Keyframe
{
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;  // slope arriving at the key
    float outTangent = 0.f; // slope leaving the key

    static void Reflect(TypeBuilder<Keyframe>& aType);
};

class AnimationCurve
{
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> aKeys) : keys(std::move(aKeys)) {}

    // A straight line from (aTime0, aValue0) to (aTime1, aValue1).
    [[nodiscard]] static AnimationCurve Linear(float aTime0, float aValue0, float aTime1, float aValue1);
    // A flat-ended S-curve from (aTime0, aValue0) to (aTime1, aValue1).
    [[nodiscard]] static AnimationCurve EaseInOut(float aTime0, float aValue0, float aTime1, float aValue1);
    // A curve that follows a tween ease over [0, 1].
    [[nodiscard]] static AnimationCurve FromEase(Ease aEase);

    [[nodiscard]] float Evaluate(float aTime) const;
    [[nodiscard]] bool Empty() const { return keys.empty() && ease.empty(); }

    std::vector<Keyframe> keys;
    std::string ease; // used when there are no keys; empty for none

    static void Reflect(TypeBuilder<AnimationCurve>& aType);

  private:
    mutable std::string _parsedName;
    mutable Ease _parsedEase = DefaultEase;
};

// Registers Keyframe and AnimationCurve with the reflection registry.
void RegisterCurveTypes();
} // namespace Anvil
