#include "platform/time/Time.h"

#include <algorithm>

namespace Anvil
{
namespace
{
struct State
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
State& S()
{
    static State s;
    return s;
}
} // namespace

float Time::DeltaTime() { return S().inFixed ? S().fixedStep : S().delta; }
float Time::UnscaledDeltaTime() { return S().unscaledDelta; }
double Time::TimeSinceStart() { return S().time; }
double Time::UnscaledTime() { return S().unscaledTime; }
float Time::TimeScale() { return S().scale; }
void Time::SetTimeScale(float aScale) { S().scale = std::max(0.f, aScale); }
float Time::FixedDeltaTime() { return S().fixedStep; }
void Time::SetFixedDeltaTime(float aStep)
{
    if (aStep > 0) S().fixedStep = aStep;
}
float Time::MaximumDeltaTime() { return S().maxDelta; }
long long Time::FrameCount() { return S().frames; }
bool Time::InFixedStep() { return S().inFixed; }
void Time::SetFixedFrameTime(float aSeconds) { S().fixedFrameTime = std::max(0.f, aSeconds); }
float Time::FixedFrameTime() { return S().fixedFrameTime; }
void Time::SetTargetFrameRate(int aFps) { S().targetFps = aFps; }
int Time::TargetFrameRate() { return S().targetFps; }

void Time::BeginFrame(float aRealDelta)
{
    State& s = S();
    const float real = std::max(0.f, aRealDelta);
    s.unscaledDelta = std::min(real, s.maxDelta);
    s.delta = s.unscaledDelta * s.scale;
    s.time += s.delta;
    s.unscaledTime += real;
    ++s.frames;
}

void Time::SetInFixedStep(bool aInFixed) { S().inFixed = aInFixed; }

void Time::Reset()
{
    const float fixedFrame = S().fixedFrameTime;
    S() = State{};
    S().fixedFrameTime = fixedFrame;
}
} // namespace Anvil
