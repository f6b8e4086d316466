#pragma once
// LoomPoolLoaderSystem: the pool loader as an engine system: presets are
// added by resource path, EventStart comes at once with StartLoading, and
// each Execute of the engine adds up to countPerStep pools.
#include "core/engine/ISystem.h"
#include "core/pools/LoomPoolLoading.h"
#include "core/pools/LoomPoolPreset.h"

#include "platform/base/Event.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Loom
{
class LoomPoolLoaderSystem : public ISystem, public IExecuteSystem
{
  public:
    using PoolLoaderDelegate = Anvil::Event<LoomPoolLoaderSystem*>;
    using PoolLoaderProgressDelegate = Anvil::Event<LoomPoolLoaderSystem*, float>;
    using PoolLoaderCallback = std::function<void(LoomPoolLoaderSystem*)>;

    PoolLoaderDelegate EventStart;
    PoolLoaderDelegate EventComplete;
    PoolLoaderProgressDelegate EventProcess;

    std::vector<std::shared_ptr<const LoomPoolPreset>> pools;
    int countPerStep = 5;

    // Loads the preset at a resource path; one that does not load is asserted and not added.
    LoomPoolLoaderSystem& AddPreset(std::string_view aFileName);
    LoomPoolLoaderSystem& StartLoading();
    LoomPoolLoaderSystem& OnStart(PoolLoaderCallback aCallback);
    LoomPoolLoaderSystem& OnComplete(PoolLoaderCallback aCallback);
    [[nodiscard]] bool IsStarted() const { return _isStarted; }

    void AddedToEngine() override {}
    void RemovedFromEngine() override {}
    void Execute() override;

  private:
    LoomPoolLoading _loading;
    bool _isStarted = false;
    PoolLoaderCallback _startCallback;
    PoolLoaderCallback _completeCallback;
};
} // namespace Loom
