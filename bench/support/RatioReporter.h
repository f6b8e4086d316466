#pragma once
// A console reporter that also remembers each benchmark's real time per
// iteration, so a bench's main can print how it compares with its baseline.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace Anvil::Bench
{
class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    void ReportRuns(const std::vector<Run>& aRuns) override
    {
        for (const Run& r : aRuns)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                _times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(aRuns);
    }

    // Time per iteration in the benchmark's unit; 0 when it did not run.
    [[nodiscard]] double Time(const std::string& aName) const
    {
        const auto found = _times.find(aName);
        return found == _times.end() ? 0.0 : found->second;
    }
    // aName's time over aBaseline's; 0 when either did not run.
    [[nodiscard]] double Ratio(const std::string& aName, const std::string& aBaseline) const
    {
        const double base = Time(aBaseline);
        return base > 0 ? Time(aName) / base : 0.0;
    }

  private:
    std::map<std::string, double> _times;
};
} // namespace Anvil::Bench
