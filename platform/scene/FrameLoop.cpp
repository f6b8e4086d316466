/*
 * Drives a frame by running the stage hooks and the scene manager's passes in a fixed order, with
 * a catch-up loop for fixed steps in the middle. Hooks, the step accumulator and the nesting depth
 * live in one state object taken from the current Context. Removal during a run just flags a hook;
 * the lists shrink once no stage is running.
 */
#include "platform/scene/FrameLoop.h"

#include "platform/base/Context.h"

#include "platform/scene/SceneManager.h"
#include "platform/time/Routines.h"
#include "platform/time/Time.h"

#include <array>
#include <vector>

namespace Anvil
{
namespace
{
struct Hook
{
    StageHookId id;
    StageHook fn;
    std::string name;
    bool removed = false;
};
struct FrameLoopState
{
    std::array<std::vector<Hook>, static_cast<std::size_t>(FrameStage::Count)> stages;
    StageHookId nextId = 0;
    double accumulator = 0;
    int depth = 0;
};
FrameLoopState& FrameLoopGlobals()
{
    return Context::Current().Get<FrameLoopState>();
}

// The size is read again on every pass, so a hook added to the running stage is called in the same
// run.
void Run(FrameStage aStage, float aDelta)
{
    FrameLoopState& s = FrameLoopGlobals();
    auto& list = s.stages[static_cast<std::size_t>(aStage)];
    ++s.depth;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i].removed)
        {
            auto fn = list[i].fn; // a hook may add hooks and move the list
            fn(aDelta);
        }
    --s.depth;
    // A hook may itself run a stage, so flagged entries are erased when the outermost run ends;
    // erasing earlier would shift the indices an outer loop is still using.
    if (s.depth == 0)
        for (auto& l : s.stages)
            std::erase_if(l, [](const Hook& h) { return h.removed; });
}
} // namespace

StageHookId FrameLoop::AddStage(FrameStage aStage, StageHook aHook, std::string aName)
{
    FrameLoopState& s = FrameLoopGlobals();
    const StageHookId id = ++s.nextId;
    s.stages[static_cast<std::size_t>(aStage)].push_back({id, std::move(aHook), std::move(aName)});
    return id;
}

void FrameLoop::RemoveStage(StageHookId aId)
{
    for (auto& l : FrameLoopGlobals().stages)
        for (auto& h : l)
            if (h.id == aId) h.removed = true;
    if (FrameLoopGlobals().depth == 0)
        for (auto& l : FrameLoopGlobals().stages)
            std::erase_if(l, [](const Hook& h) { return h.removed; });
}

void FrameLoop::ClearStages()
{
    for (auto& l : FrameLoopGlobals().stages)
        l.clear();
}

void FrameLoop::RunFrame(float aRealDelta)
{
    FrameLoopState& s = FrameLoopGlobals();
    const float fixedFrame = Time::FixedFrameTime();
    Time::BeginFrame(fixedFrame > 0 ? fixedFrame : aRealDelta);
    const float dt = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();

    Run(FrameStage::Input, unscaled);
    Run(FrameStage::Loading, dt);
    SceneManager::RunStarts();

    // With a step of 0.02, a frame of 0.05 runs two steps and carries about 0.01 into the next
    // frame.
    s.accumulator += dt;
    const double step = Time::FixedDeltaTime();
    // A hair of tolerance so 0.02 + 0.02 + 0.02 owes three steps, not two.
    while (s.accumulator + 1e-7 >= step && step > 0)
    {
        s.accumulator -= step;
        Time::SetInFixedStep(true);
        SceneManager::RunStarts();
        SceneManager::RunFixedUpdate();
        Run(FrameStage::Physics, static_cast<float>(step));
        Run(FrameStage::AfterPhysics, static_cast<float>(step));
        Routines::ResumeFixed();
        Time::SetInFixedStep(false);
    }
    // The tolerance can let a step run slightly early and leave a tiny negative remainder, which
    // is cleared here.
    if (s.accumulator < 0) s.accumulator = 0;

    // Components that awoke during the fixed steps get their Start before their first Update.
    SceneManager::RunStarts();
    SceneManager::RunUpdate();
    Routines::ResumeFrame(dt, unscaled);
    Run(FrameStage::Tweens, dt);
    Run(FrameStage::Animators, dt);
    SceneManager::RunLateUpdate();
    Run(FrameStage::LateUpdate, dt);
    Run(FrameStage::EndOfFrame, dt);
    SceneManager::Flush();
    Run(FrameStage::Render, unscaled);
}

void FrameLoop::RunFrames(int aCount, float aRealDelta)
{
    for (int i = 0; i < aCount; ++i)
        RunFrame(aRealDelta);
}

void FrameLoop::RunFor(double aGameSeconds, float aRealDelta)
{
    // The small slack stops rounding from costing an extra frame. At time scale 0 the clock would
    // not reach the end, so the loop leaves after one frame.
    const double end = Time::TimeSinceStart() + aGameSeconds - 1e-9;
    int guard = 0;
    while (Time::TimeSinceStart() < end && guard++ < 10'000'000)
    {
        RunFrame(aRealDelta);
        if (Time::TimeScale() <= 0) break;
    }
}

double FrameLoop::FixedAccumulator()
{
    return FrameLoopGlobals().accumulator;
}
void FrameLoop::ResetAccumulator()
{
    FrameLoopGlobals().accumulator = 0;
}
} // namespace Anvil
