#pragma once
// Curve: a number that varies over 0..1, from keys interpolated linearly.
//   {"keys": [[0, 1], [0.8, 0.6], [1, 0]]}   (x: time, y: value)
// Before the first key and after the last the end values hold; no keys read
// as 1, so an unset width curve leaves a width as it is. Keys are used in
// time order whatever order data gives them in.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"

#include <vector>

namespace Anvil
{
struct Curve
{
    std::vector<Vector2> keys;

    [[nodiscard]] float Evaluate(float aTime) const;
    static Curve Constant(float aValue) { return {{Vector2(0.f, aValue)}}; }
    static Curve Linear(float aFrom, float aTo) { return {{Vector2(0.f, aFrom), Vector2(1.f, aTo)}}; }
    static void Reflect(TypeBuilder<Curve>& aType);
    friend bool operator==(const Curve&, const Curve&) = default;
};
} // namespace Anvil
