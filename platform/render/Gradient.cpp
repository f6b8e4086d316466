/*
 * Reads a colour off a list of timed keys, holding the end colours outside them and blending the
 * two neighbours in between.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace Anvil
{
Color Gradient::Evaluate(float aTime) const
{
    if (keys.empty()) return Color::White();
    auto earlier = [](const GradientKey& aA, const GradientKey& aB) { return aA.time < aB.time; };
    // Unordered keys are sorted in a copy, leaving the stored data untouched; the stable sort
    // keeps keys of equal time in data order.
    if (!std::is_sorted(keys.begin(), keys.end(), earlier))
    {
        Gradient sorted = *this;
        std::stable_sort(sorted.keys.begin(), sorted.keys.end(), earlier);
        return sorted.Evaluate(aTime);
    }
    // The negation also catches a NaN time. Past both end checks, the search result has a key on
    // either side.
    if (!(aTime > keys.front().time)) return keys.front().color;
    if (aTime >= keys.back().time) return keys.back().color;
    const auto next = std::upper_bound(keys.begin(), keys.end(), aTime,
                                       [](float aT, const GradientKey& aKey) { return aT < aKey.time; });
    const GradientKey &a = *(next - 1), &b = *next;
    // Between keys at 0.2 and 0.6, time 0.3 blends by 0.1 / 0.4 = 0.25.
    return b.time > a.time ? Color::Lerp(a.color, b.color, (aTime - a.time) / (b.time - a.time)) : b.color;
}

void GradientKey::Reflect(TypeBuilder<GradientKey>& aType)
{
    aType.Field("time", &GradientKey::time).Field("color", &GradientKey::color);
}

void Gradient::Reflect(TypeBuilder<Gradient>& aType)
{
    aType.Field("keys", &Gradient::keys);
}
} // namespace Anvil
