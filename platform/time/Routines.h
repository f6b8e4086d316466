#pragma once
// The scheduler of frame routines and delayed invocations.
//
// Every routine and invocation has an owner key (usually the component that
// started it) and the owner's LifeWatch: once the owner dies it never runs
// again. StopAll(owner) is what object deactivation calls.
// The frame loop drives it: ResumeFixed() in each fixed step, ResumeFrame()
// once per frame after Update (routines first, then invocations).
#include "platform/base/Lifetime.h"
#include "platform/time/Routine.h"

#include <cstdint>
#include <functional>

namespace Anvil
{
using RoutineId = std::uint64_t;
using InvokeId = std::uint64_t;

class Routines
{
  public:
    // Runs aRoutine up to its first suspension; returns 0 when it finished at once.
    static RoutineId Start(Routine aRoutine, const void* aOwner, LifeWatch aOwnerLife);
    static bool Stop(RoutineId aId);
    static void StopAll(const void* aOwner);
    static void StopEverything();
    [[nodiscard]] static bool IsRunning(RoutineId aId);
    [[nodiscard]] static int Count(const void* aOwner = nullptr);

    // Calls aFn after aDelay seconds of scaled time unless cancelled or the owner died.
    static InvokeId Invoke(std::function<void()> aFn, float aDelay, const void* aOwner, LifeWatch aOwnerLife);
    // Same, repeating every aRate seconds after the first call.
    static InvokeId InvokeRepeating(std::function<void()> aFn, float aDelay, float aRate, const void* aOwner,
                                    LifeWatch aOwnerLife);
    static bool CancelInvoke(InvokeId aId);
    static void CancelInvokes(const void* aOwner);
    [[nodiscard]] static bool IsInvoking(const void* aOwner);

    static void ResumeFixed();
    static void ResumeFrame(float aScaledDelta, float aUnscaledDelta);
};
} // namespace Anvil
