#pragma once
// Gradient: a colour (with alpha) that varies over 0..1.
//   {"keys": [{"time": 0, "color": "#ffffff"}, {"time": 1, "color": "#ffffff00"}]}
// Colours between keys are interpolated linearly, channel by channel; the end
// keys hold beyond them; no keys read as white. Keys are used in time order.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"

#include <vector>

namespace Anvil
{
struct GradientKey
{
    float time = 0.f;
    Color color = Color::White();
    static void Reflect(TypeBuilder<GradientKey>& aType);
};

struct Gradient
{
    std::vector<GradientKey> keys;

    [[nodiscard]] Color Evaluate(float aTime) const;
    static Gradient Constant(const Color& aColor) { return {{{0.f, aColor}}}; }
    static Gradient Linear(const Color& aFrom, const Color& aTo) { return {{{0.f, aFrom}, {1.f, aTo}}}; }
    static void Reflect(TypeBuilder<Gradient>& aType);
};
} // namespace Anvil
