#pragma once
// LoomPoolLoader: a scene component that fills the pools of its presets over
// several frames: one frame after StartLoading it raises EventStart, then
// every frame it adds up to countPerStep pools and reports the progress,
// until EventComplete. New pools' holders go under a new "Pools" object.
#include "core/pools/LoomPoolLoading.h"
#include "core/pools/LoomPoolPreset.h"

#include "platform/base/Event.h"
#include "platform/data/AssetRef.h"
#include "platform/scene/Component.h"

#include <functional>
#include <vector>

namespace Loom
{
class LoomPoolLoader : public Anvil::Component
{
  public:
    using PoolLoaderDelegate = Anvil::Event<LoomPoolLoader*>;
    using PoolLoaderProgressDelegate = Anvil::Event<LoomPoolLoader*, float>;
    using PoolLoaderCallback = std::function<void(LoomPoolLoader*)>;

    PoolLoaderDelegate EventStart;
    PoolLoaderDelegate EventComplete;
    PoolLoaderProgressDelegate EventProcess;

    std::vector<Anvil::AssetRef<const LoomPoolPreset>> pools;
    int countPerStep = 5;
    bool loadOnStart = false;

    LoomPoolLoader& StartLoading();
    // One callback each, replacing an earlier one; cleared once called.
    LoomPoolLoader& OnStart(PoolLoaderCallback aCallback);
    LoomPoolLoader& OnComplete(PoolLoaderCallback aCallback);
    [[nodiscard]] bool IsStarted() const { return _isStarted; }

    void Start() override;
    [[nodiscard]] bool Ticks() const override { return false; }

    static void Reflect(Anvil::TypeBuilder<LoomPoolLoader>& aType);

  private:
    Anvil::Routine Loading();

    LoomPoolLoading _loading;
    bool _isStarted = false;
    PoolLoaderCallback _startCallback;
    PoolLoaderCallback _completeCallback;
};
} // namespace Loom
