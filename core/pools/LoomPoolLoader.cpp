/*
 * Runs the shared preset walk as a routine on a scene component. StartLoading sets up the walk and
 * starts the routine, which raises the events and calls the one-time callbacks, listeners first.
 * While _isStarted is set, further StartLoading calls do nothing.
 */
#include "core/pools/LoomPoolLoader.h"

#include "core/log/L.h"
#include "platform/base/OneShot.h"
#include "platform/time/Routine.h"

namespace Loom
{
using Anvil::CallOnce;

void LoomPoolLoader::Reflect(Anvil::TypeBuilder<LoomPoolLoader>& aType)
{
    aType.Field("pools", &LoomPoolLoader::pools)
        .Field("countPerStep", &LoomPoolLoader::countPerStep)
        .Field("loadOnStart", &LoomPoolLoader::loadOnStart);
}

void LoomPoolLoader::Start()
{
    if (loadOnStart) StartLoading();
}

LoomPoolLoader& LoomPoolLoader::OnStart(PoolLoaderCallback aCallback)
{
    _startCallback = std::move(aCallback);
    return *this;
}

LoomPoolLoader& LoomPoolLoader::OnComplete(PoolLoaderCallback aCallback)
{
    _completeCallback = std::move(aCallback);
    return *this;
}

LoomPoolLoader& LoomPoolLoader::StartLoading()
{
    if (_isStarted) return *this;
    if (L::Assert(pools.empty(), "Nothing for pooling!", this, this)) return *this;

    LoomPoolLoading::MakePoolsParent();
    std::vector<const LoomPoolPreset*> presets;
    // A preset that gives null here is dropped by Begin.
    for (const auto& preset : pools)
        presets.push_back(preset.Get());
    _loading.Begin(std::move(presets));
    StartRoutine(Loading());
    _isStarted = true;
    return *this;
}

Anvil::Routine LoomPoolLoader::Loading()
{
    // This wait lets callers chain OnStart after StartLoading and still be called.
    co_await Anvil::NextFrame{};
    EventStart.Raise(this);
    CallOnce(_startCallback, this);
    for (;;)
    {
        // With 12 items and countPerStep 5 the steps add 5, 5 and 2; the last reports progress 1
        // just before EventComplete.
        _loading.Step(countPerStep);
        EventProcess.Raise(this, _loading.Progress());
        if (_loading.Done()) break;
        co_await Anvil::NextFrame{};
    }
    EventComplete.Raise(this);
    CallOnce(_completeCallback, this);
    _isStarted = false;
}
} // namespace Loom
