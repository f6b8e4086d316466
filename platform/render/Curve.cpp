/*
 * Reads a value off a piecewise linear curve: times outside the keys take an end value, and times
 * between them blend the two neighbours.
 */
#include "platform/render/Curve.h"

#include <algorithm>

namespace Anvil
{
float Curve::Evaluate(float aTime) const
{
    if (keys.empty()) return 1.f;
    // Data usually gives keys in order; only an unordered list pays for the sort.
    const bool ordered = std::is_sorted(keys.begin(), keys.end(),
                                        [](const Vector2& aA, const Vector2& aB) { return aA.x < aB.x; });
    if (!ordered)
    {
        Curve sorted = *this;
        // Stable, so keys sharing a time stay in data order, which decides the side of a jump each
        // one describes.
        std::stable_sort(sorted.keys.begin(), sorted.keys.end(),
                         [](const Vector2& aA, const Vector2& aB) { return aA.x < aB.x; });
        return sorted.Evaluate(aTime);
    }
    // Written as a negation so that a NaN time also returns here and never reaches the search.
    if (!(aTime > keys.front().x)) return keys.front().y;
    if (aTime >= keys.back().x) return keys.back().y;
    const auto next = std::upper_bound(keys.begin(), keys.end(), aTime,
                                       [](float aT, const Vector2& aKey) { return aT < aKey.x; });
    const Vector2 a = *(next - 1), b = *next;
    // From (0, 1) to (0.8, 0.6), time 0.4 gives 1 - 0.4 * 0.5 = 0.8.
    return b.x > a.x ? a.y + (b.y - a.y) * ((aTime - a.x) / (b.x - a.x)) : b.y;
}

void Curve::Reflect(TypeBuilder<Curve>& aType)
{
    aType.Field("keys", &Curve::keys);
}
} // namespace Anvil
