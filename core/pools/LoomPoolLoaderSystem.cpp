/*
 * Drives the shared preset walk from Execute instead of a routine. Presets are gathered first,
 * StartLoading begins the walk and raises EventStart, and each Execute takes one step until the
 * walk is done. The start callback runs inside StartLoading, so OnStart must be called before it.
 */
#include "core/pools/LoomPoolLoaderSystem.h"

#include "core/log/L.h"
#include "platform/base/OneShot.h"
#include "platform/data/Resources.h"

namespace Loom
{
using Anvil::CallOnce;

LoomPoolLoaderSystem& LoomPoolLoaderSystem::AddPreset(std::string_view aFileName)
{
    std::shared_ptr<const LoomPoolPreset> preset = Anvil::Resources::LoadAsset<LoomPoolPreset>(aFileName);
    // L::Assert takes the failure condition, so a true result means the preset is missing.
    if (L::Assert(preset == nullptr, "Can't load `" + std::string(aFileName) + "` pool asset!",
                  "LoomPoolLoaderSystem"))
        return *this;
    pools.push_back(std::move(preset));
    return *this;
}

LoomPoolLoaderSystem& LoomPoolLoaderSystem::OnStart(PoolLoaderCallback aCallback)
{
    _startCallback = std::move(aCallback);
    return *this;
}

LoomPoolLoaderSystem& LoomPoolLoaderSystem::OnComplete(PoolLoaderCallback aCallback)
{
    _completeCallback = std::move(aCallback);
    return *this;
}

LoomPoolLoaderSystem& LoomPoolLoaderSystem::StartLoading()
{
    if (_isStarted)
    {
        L::Editor::Warning("Already started!", "LoomPoolLoaderSystem");
        return *this;
    }
    if (L::Assert(pools.empty(), "Nothig for loading!", "LoomPoolLoaderSystem")) return *this;

    LoomPoolLoading::MakePoolsParent();
    std::vector<const LoomPoolPreset*> presets;
    // The walk keeps raw pointers, so the entries in pools must stay until loading completes.
    for (const auto& preset : pools)
        presets.push_back(preset.get());
    _loading.Begin(std::move(presets));
    EventStart.Raise(this);
    CallOnce(_startCallback, this);
    _isStarted = true;
    return *this;
}

void LoomPoolLoaderSystem::Execute()
{
    if (!_isStarted) return;
    _loading.Step(countPerStep);
    EventProcess.Raise(this, _loading.Progress());
    if (!_loading.Done()) return;
    // Cleared before the events, so a completion handler can call StartLoading again.
    _isStarted = false;
    EventComplete.Raise(this);
    CallOnce(_completeCallback, this);
}
} // namespace Loom
