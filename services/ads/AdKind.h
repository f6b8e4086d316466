#pragma once
// AdKind: what the three advert kinds share: the owning wrapper (checked:
// once it is destroyed the kind logs and tracks nothing and starts no
// routine), frame routines run on the wrapper's component and stopped
// together (at the latest when the kind dies), a lifetime for event
// subscriptions, and the one-shot callback rule.
#include "platform/base/Lifetime.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routines.h"
#include "services/ads/AdWrapper.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Kiln
{
class AdKind
{
  public:
    using Callback = std::function<void()>;

    AdKind(const AdKind&) = delete;
    AdKind& operator=(const AdKind&) = delete;

    // Starts aRoutine on the wrapper's component; 0 when it ended at once or there is no wrapper.
    Anvil::RoutineId Run(Anvil::Routine aRoutine);
    // Stops every routine this kind started.
    void StopRoutines();

    // The wait before the next load after aAttempt failed loads in a row: 2^min(6, aAttempt) seconds.
    [[nodiscard]] static float RetryDelay(int aAttempt);

  protected:
    explicit AdKind(AdWrapper& aWrapper) : _wrapper(&aWrapper) {}
    ~AdKind();

    [[nodiscard]] AdWrapper* Wrapper() const { return _wrapper.Get(); }
    void Log(std::string_view aValue) const;
    // Calls a one-shot callback and clears its slot first, so the callback may register the next one.
    static void CallOnce(Callback& aSlot);
    // Stamps AdWrapper::LastInterstitialTime with the real time since start.
    static void StampFullScreenClose();
    // The analytics service's timer named aName, when the service is ready.
    static void Timer(std::string_view aAction, std::string_view aName);

    Anvil::Lifetime _life;

  private:
    Anvil::Ref<AdWrapper> _wrapper;
    std::vector<Anvil::RoutineId> _routines;
};
} // namespace Kiln
