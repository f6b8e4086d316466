#pragma once
// Shared by the advert tests: a woken wrapper with analytics, and routine timing.
#include "platform/time/Routines.h"
#include "platform/time/Time.h"
#include "services/Services.h"
#include "tests/services/ServicesFixture.h"

#include <array>
#include <string>
#include <vector>

namespace Kiln
{
// A caller's place enumeration.
enum class Place
{
    Shop,
    Lobby,
};
template <> struct EnumNames<Place>
{
    static constexpr std::array<std::string_view, 2> names = {"Shop", "Lobby"};
    static std::span<const std::string_view> Get() { return names; }
};

namespace Test
{
class AdsFixture : public ServicesFixture
{
  protected:
    // Analytics first, as in the boot scene, so advert events reach the event log.
    AdWrapper& WakeWrapper(bool aDebugLog = true, bool aDebugMode = false, bool aTrackStats = true)
    {
        Add<StatsWrapper>([](StatsWrapper& s) { s.apiKey = "k"; });
        return Add<AdWrapper>(
            [&](AdWrapper& w)
            {
                w.debugLog = aDebugLog;
                w.debugMode = aDebugMode;
                w.trackStats = aTrackStats;
            });
    }

    // Scaled seconds until the routine ends (whole frames).
    double Duration(AdKind& aKind, Anvil::Routine aRoutine)
    {
        const double start = Anvil::Time::TimeSinceStart();
        const Anvil::RoutineId id = aKind.Run(std::move(aRoutine));
        for (int guard = 0; Anvil::Routines::IsRunning(id) && guard < 100000; ++guard)
            RunFrames(1);
        return Anvil::Time::TimeSinceStart() - start;
    }

    // Lines of the event log with events or timers (design, event, timer).
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> out;
        for (auto& line : sdk.Lines())
            for (const char* type : {"\"type\":\"design\"", "\"type\":\"event\"", "\"type\":\"timer\""})
                if (line.find(type) != std::string::npos) out.push_back(line);
        return out;
    }

    std::vector<std::string> calls;
    std::function<void()> Record(std::string aName)
    {
        return [this, aName] { calls.push_back(aName); };
    }
};
} // namespace Test
} // namespace Kiln
