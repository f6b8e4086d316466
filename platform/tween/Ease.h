#pragma once
// Easing curves for tweens.
//
// EvaluateEase maps linear progress t in [0, 1] to eased progress: exactly 0
// at t = 0 and exactly 1 at t = 1. The Back and Elastic curves overshoot the
// range in between, so callers interpolate unclamped. Inline because the
// tween update evaluates one curve per running tween per frame.
#include <cmath>
#include <cstdint>
#include <string_view>

namespace Anvil
{
enum class Ease : std::uint8_t
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

// The ease a tween gets unless told otherwise.
inline constexpr Ease DefaultEase = Ease::OutQuad;

namespace EaseDetail
{
inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float BackC1 = 1.70158f;
inline constexpr float BackC2 = BackC1 * 1.525f;
inline constexpr float BackC3 = BackC1 + 1.f;
inline constexpr float ElasticC4 = 2.f * Pi / 3.f;
inline constexpr float ElasticC5 = 2.f * Pi / 4.5f;

inline float OutBounce(float aT)
{
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (aT < 1.f / d1) return n1 * aT * aT;
    if (aT < 2.f / d1)
    {
        aT -= 1.5f / d1;
        return n1 * aT * aT + 0.75f;
    }
    if (aT < 2.5f / d1)
    {
        aT -= 2.25f / d1;
        return n1 * aT * aT + 0.9375f;
    }
    aT -= 2.625f / d1;
    return n1 * aT * aT + 0.984375f;
}
} // namespace EaseDetail

// Eased progress of aT, which the caller knows is in [0, 1): the tween update's fast path,
// where the range is already checked. Forced inline: that loop evaluates one curve per tween,
// and an outlined call costs a third of it.
[[gnu::always_inline]] inline float EvaluateEaseWithin(Ease aEase, float aT)
{
    using namespace EaseDetail;
    const float t = aT;
    switch (aEase)
    {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.f - std::cos(t * Pi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * Pi * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1.f) * 0.5f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.f * t * t : 1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f) * 0.5f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
    {
        const float u = 1.f - t;
        return 1.f - u * u * u;
    }
    case Ease::InOutCubic:
    {
        if (t < 0.5f) return 4.f * t * t * t;
        const float u = -2.f * t + 2.f;
        return 1.f - u * u * u * 0.5f;
    }
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
    {
        const float u = 1.f - t;
        return 1.f - u * u * u * u;
    }
    case Ease::InOutQuart:
    {
        if (t < 0.5f) return 8.f * t * t * t * t;
        const float u = -2.f * t + 2.f;
        return 1.f - u * u * u * u * 0.5f;
    }
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
    {
        const float u = 1.f - t;
        return 1.f - u * u * u * u * u;
    }
    case Ease::InOutQuint:
    {
        if (t < 0.5f) return 16.f * t * t * t * t * t;
        const float u = -2.f * t + 2.f;
        return 1.f - u * u * u * u * u * 0.5f;
    }
    case Ease::InExpo:
        return std::exp2(10.f * t - 10.f);
    case Ease::OutExpo:
        return 1.f - std::exp2(-10.f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20.f * t - 10.f) * 0.5f : (2.f - std::exp2(-20.f * t + 10.f)) * 0.5f;
    case Ease::InCirc:
        return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) * 0.5f
                        : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) * 0.5f;
    case Ease::InBack:
        return BackC3 * t * t * t - BackC1 * t * t;
    case Ease::OutBack:
    {
        const float u = t - 1.f;
        return 1.f + BackC3 * u * u * u + BackC1 * u * u;
    }
    case Ease::InOutBack:
    {
        if (t < 0.5f)
        {
            const float u = 2.f * t;
            return u * u * ((BackC2 + 1.f) * u - BackC2) * 0.5f;
        }
        const float u = 2.f * t - 2.f;
        return (u * u * ((BackC2 + 1.f) * u + BackC2) + 2.f) * 0.5f;
    }
    case Ease::InElastic:
        return -std::exp2(10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * ElasticC4);
    case Ease::OutElastic:
        return std::exp2(-10.f * t) * std::sin((t * 10.f - 0.75f) * ElasticC4) + 1.f;
    case Ease::InOutElastic:
        return t < 0.5f
                   ? -(std::exp2(20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * ElasticC5)) * 0.5f
                   : std::exp2(-20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * ElasticC5) * 0.5f + 1.f;
    case Ease::InBounce:
        return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) * 0.5f : (1.f + OutBounce(2.f * t - 1.f)) * 0.5f;
    case Ease::Count:
        break;
    }
    return t;
}

// Eased progress of aT (clamped to [0, 1]) along aEase.
[[gnu::always_inline]] inline float EvaluateEase(Ease aEase, float aT)
{
    // The NaN check keeps a bad progress from leaking into transforms.
    if (!(aT > 0.f)) return 0.f;
    if (aT >= 1.f) return 1.f;
    return EvaluateEaseWithin(aEase, aT);
}

// The ease's name as designers write it ("OutQuad"); "Unknown" for values out of range.
[[nodiscard]] const char* EaseName(Ease aEase);
// Reads a name written by EaseName; false (aOut untouched) for anything else.
bool ParseEase(std::string_view aName, Ease& aOut);
} // namespace Anvil
