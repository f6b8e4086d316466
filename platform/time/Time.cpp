/*
 * Holds the clock that the rest of the game reads, in one TimeState fetched from the current
 * Context. BeginFrame advances the deltas, both running times and the frame count together; the
 * other setters change what later frames or reads will use. SetInFixedStep has to be switched on
 * and off around a fixed step, because DeltaTime picks its value by that flag.
 */
#include "platform/time/Time.h"

#include "platform/base/Context.h"

#include <algorithm>

namespace Anvil
{
namespace
{
struct TimeState
{
    float delta = 0, unscaledDelta = 0;
    double time = 0, unscaledTime = 0;
    float scale = 1;
    float fixedStep = 0.02f;
    float maxDelta = 1.f / 3.f;
    long long frames = 0;
    bool inFixed = false;
    float fixedFrameTime = 0;
    int targetFps = 60;
};
TimeState& TimeGlobals()
{
    return Context::Current().Get<TimeState>();
}
} // namespace

float Time::DeltaTime()
{
    return TimeGlobals().inFixed ? TimeGlobals().fixedStep : TimeGlobals().delta;
}
float Time::UnscaledDeltaTime()
{
    return TimeGlobals().unscaledDelta;
}
double Time::TimeSinceStart()
{
    return TimeGlobals().time;
}
double Time::UnscaledTime()
{
    return TimeGlobals().unscaledTime;
}
float Time::TimeScale()
{
    return TimeGlobals().scale;
}
void Time::SetTimeScale(float aScale)
{
    // A negative scale becomes 0, so scaled time can stop but not run backwards.
    TimeGlobals().scale = std::max(0.f, aScale);
}
float Time::FixedDeltaTime()
{
    return TimeGlobals().fixedStep;
}
void Time::SetFixedDeltaTime(float aStep)
{
    // Zero and negative steps are ignored and the previous step stays.
    if (aStep > 0) TimeGlobals().fixedStep = aStep;
}
float Time::MaximumDeltaTime()
{
    return TimeGlobals().maxDelta;
}
long long Time::FrameCount()
{
    return TimeGlobals().frames;
}
bool Time::InFixedStep()
{
    return TimeGlobals().inFixed;
}
void Time::SetFixedFrameTime(float aSeconds)
{
    TimeGlobals().fixedFrameTime = std::max(0.f, aSeconds);
}
float Time::FixedFrameTime()
{
    return TimeGlobals().fixedFrameTime;
}
void Time::SetTargetFrameRate(int aFps)
{
    TimeGlobals().targetFps = aFps;
}
int Time::TargetFrameRate()
{
    return TimeGlobals().targetFps;
}

void Time::BeginFrame(float aRealDelta)
{
    TimeState& s = TimeGlobals();
    const float real = std::max(0.f, aRealDelta);
    // With a real delta of 0.5 and a scale of 0.5, unscaledDelta is capped to about 0.333 and
    // delta is about 0.167; time grows by 0.167, while unscaledTime grows by the full 0.5.
    s.unscaledDelta = std::min(real, s.maxDelta);
    s.delta = s.unscaledDelta * s.scale;
    s.time += s.delta;
    s.unscaledTime += real;
    ++s.frames;
}

void Time::SetInFixedStep(bool aInFixed)
{
    TimeGlobals().inFixed = aInFixed;
}

void Time::Reset()
{
    // Carried over the reset; the rest, including the time scale, frame count and target rate,
    // returns to its defaults.
    const float fixedFrame = TimeGlobals().fixedFrameTime;
    TimeGlobals() = TimeState{};
    TimeGlobals().fixedFrameTime = fixedFrame;
}
} // namespace Anvil
