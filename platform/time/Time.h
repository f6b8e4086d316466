#pragma once
// Game time: scaled and unscaled deltas, time scale, the fixed step.
//
// The frame loop calls BeginFrame(realDelta) once per frame; everything else
// reads. DeltaTime() is the scaled delta, capped at MaximumDeltaTime() (1/3 s)
// before scaling, so a hitch never turns into a huge step. Inside a fixed step
// DeltaTime() reads the fixed step instead, like game code expects.
// Main thread only.
namespace Anvil
{
class Time
{
  public:
    [[nodiscard]] static float DeltaTime();
    [[nodiscard]] static float UnscaledDeltaTime();
    // Scaled game time since start (sum of scaled deltas).
    [[nodiscard]] static double TimeSinceStart();
    [[nodiscard]] static float TimeF() { return static_cast<float>(TimeSinceStart()); }
    // Real time since start (sum of unscaled deltas).
    [[nodiscard]] static double UnscaledTime();
    [[nodiscard]] static float TimeScale();
    static void SetTimeScale(float aScale);
    [[nodiscard]] static float FixedDeltaTime();
    static void SetFixedDeltaTime(float aStep);
    [[nodiscard]] static float MaximumDeltaTime();
    [[nodiscard]] static long long FrameCount();
    [[nodiscard]] static bool InFixedStep();

    // A fixed frame time (tests, --fixed-dt, headless); 0 means "use the measured delta".
    static void SetFixedFrameTime(float aSeconds);
    [[nodiscard]] static float FixedFrameTime();
    // Target frames per second for windowed pacing.
    static void SetTargetFrameRate(int aFps);
    [[nodiscard]] static int TargetFrameRate();

    // Called by the frame loop.
    static void BeginFrame(float aRealDelta);
    static void SetInFixedStep(bool aInFixed);
    static void Reset();
};
} // namespace Anvil
