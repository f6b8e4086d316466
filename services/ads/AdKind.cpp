/*
 * Starts, tracks and stops the routines of the advert kinds, and holds the small helpers their
 * notice handlers share. Run hands a routine to the wrapper's component and keeps its id, so that
 * StopRoutines, and through it the destructor, can end what is still pending. The wrapper is
 * looked up anew at each use, because a kind can outlive it.
 */
#include "services/ads/AdKind.h"

#include "platform/base/Log.h"
#include "platform/sdk/Sdk.h"
#include "platform/time/Time.h"
#include "services/analytics/StatsWrapper.h"

#include <algorithm>
#include <cmath>

namespace Kiln
{
// A routine suspended on the wrapper would otherwise resume into a freed kind.
AdKind::~AdKind()
{
    StopRoutines();
}

Anvil::RoutineId AdKind::Run(Anvil::Routine aRoutine)
{
    AdWrapper* wrapper = _wrapper.Get();
    if (!wrapper)
    {
        Anvil::Log::Warning("[AdWrapper] The wrapper is gone; an advert routine was not started.");
        return 0;
    }
    // Finished ids are dropped at each start, so the list does not grow with every simulated
    // advert.
    std::erase_if(_routines, [](Anvil::RoutineId aId) { return !Anvil::Routines::IsRunning(aId); });
    const Anvil::RoutineId id = wrapper->StartRoutine(std::move(aRoutine));
    if (id != 0) _routines.push_back(id);
    return id;
}

void AdKind::StopRoutines()
{
    for (Anvil::RoutineId id : _routines)
        Anvil::Routines::Stop(id);
    _routines.clear();
}

float AdKind::RetryDelay(int aAttempt)
{
    // Attempts 0, 1, 3 and 6 give 1, 2, 8 and 64 seconds; the clamp holds later attempts at 64 and
    // negative ones at 1.
    return std::ldexp(1.f, std::clamp(aAttempt, 0, 6));
}

void AdKind::Log(std::string_view aValue) const
{
    if (AdWrapper* wrapper = _wrapper.Get()) wrapper->Log(aValue);
}

void AdKind::CallOnce(Callback& aSlot)
{
    if (Callback callback = std::exchange(aSlot, nullptr)) callback();
}

void AdKind::StampFullScreenClose()
{
    AdWrapper::SetLastInterstitialTime(static_cast<float>(Anvil::Time::UnscaledTime()));
}

void AdKind::Timer(std::string_view aAction, std::string_view aName)
{
    if (!StatsWrapper::IsReadyAnalyticsService()) return;
    Anvil::IAnalyticsService& service = Anvil::Sdk::Analytics();
    // An action other than "start" or "pause" resumes the timer.
    if (aAction == "start")
        service.StartTimer(aName);
    else if (aAction == "pause")
        service.PauseTimer(aName);
    else
        service.ResumeTimer(aName);
}
} // namespace Kiln
