#pragma once
// FrameLoop: one frame of the engine, always in this order.
//
//  1. Input      stage hooks (poll the input source)
//     Loading    stage hooks (asynchronous scene loads advance)
//  2. Start      for components that are awake and have not started
//  3. Fixed steps, as many as scaled time owes (none at time scale 0):
//       FixedUpdate; Physics stage (step); AfterPhysics stage (trigger and
//       collision callbacks); routines waiting for a fixed step
//  4. Update     of components, in activation order
//  5. Routines resume; delayed invocations fire; Tweens stage; Animators stage
//  6. LateUpdate of components, then the LateUpdate stage hooks
//  7. Deferred destroys are flushed
//  8. Render stage
//
// Modules plug into the stages; a hook gets the step's delta (the fixed step
// in the fixed stages, the scaled frame delta otherwise, the unscaled delta for
// Input and Render). Main thread only.
#include <cstdint>
#include <functional>
#include <string>

namespace Anvil
{
enum class FrameStage
{
    Input,
    Loading,
    Physics,
    AfterPhysics,
    Tweens,
    Animators,
    LateUpdate,
    EndOfFrame,
    Render,
    Count
};

using StageHook = std::function<void(float aDelta)>;
using StageHookId = std::uint64_t;

class FrameLoop
{
  public:
    // Hooks of one stage run in the order they were added.
    static StageHookId AddStage(FrameStage aStage, StageHook aHook, std::string aName = {});
    static void RemoveStage(StageHookId aId);
    static void ClearStages();

    // Runs one frame with aRealDelta seconds of real time (the fixed frame time when set).
    static void RunFrame(float aRealDelta);
    static void RunFrames(int aCount, float aRealDelta);
    static void RunFor(double aGameSeconds, float aRealDelta);
    // Fixed-step time owed but not yet stepped.
    [[nodiscard]] static double FixedAccumulator();
    static void ResetAccumulator();
};
} // namespace Anvil
