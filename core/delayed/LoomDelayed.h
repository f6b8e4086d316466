#pragma once
// LoomDelayed: a one-shot call after a delay in scaled game time, so delays
// stretch under slow motion and stop while the time scale is 0.
//   LoomDelayed::Call(0.25f, [this] { lobby->Show(); });
// The delayed-call scenario is added to the engine on first use. The caller
// may keep the returned call to Kill() it; the call is safe to hold after it fired.
#include "core/delayed/DelayedCall.h"
#include "core/delayed/LoomDelayedCallScenario.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace Loom
{
class LoomDelayed
{
  public:
    static LoomDelayedCallScenario& Scenario();

    static std::shared_ptr<DelayedCall<>> Call(float aDelay, std::function<void()> aFunc);

    template <typename F, typename... Args>
    requires(sizeof...(Args) >= 1 &&
             sizeof...(Args) <=
                 4) static std::shared_ptr<DelayedCall<std::decay_t<Args>...>> Call(float aDelay, F&& aFunc,
                                                                                    Args&&... aArgs)
    {
        auto call = std::make_shared<DelayedCall<std::decay_t<Args>...>>();
        call->SetDelay(aDelay);
        call->SetProcess(std::function<void(std::decay_t<Args>...)>(std::forward<F>(aFunc)));
        call->SetArguments(std::forward<Args>(aArgs)...);
        Scenario().Add(call);
        return call;
    }

  private:
    friend class LoomDelayedCallScenario;
    // The scenario left the engine or died: the next use registers a new one.
    static void Forget(const LoomDelayedCallScenario* aScenario);
};
} // namespace Loom
