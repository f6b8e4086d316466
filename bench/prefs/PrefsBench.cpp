// The cost of saving the progress record (eleven integers) through the
// preference store, with every sync a crash-safe save needs, against the
// least a save can do: write the same bytes to one file and fsync it.
//
// Files go to $WORKBENCH_BENCH_DIR when set (to measure a particular disk),
// else to a fresh folder in the system's temporary directory.
#include "platform/prefs/PrefsFormat.h"
#include "platform/prefs/PrefsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace Anvil;

namespace
{
const char* const ProgressKeys[] = {"levelIndex", "displayLevelIndex", "stepStars",    "activityStars",
                                    "stars",      "totalStars",        "finishStars",  "cashBalance",
                                    "orderIndex", "workobjectIndex",   "activityIndex"};

class ScratchDir
{
  public:
    ScratchDir()
    {
        const char* base = std::getenv("WORKBENCH_BENCH_DIR");
        std::string pattern =
            (base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
            "wb-prefs-XXXXXX";
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    const std::string& Path() const { return _path; }

  private:
    std::string _path;
};

// Values change every save so no flush is skipped as unchanged.
PrefsData Progress(int aSave)
{
    PrefsData data;
    for (int i = 0; i < 11; ++i)
        data.ints[ProgressKeys[i]] = 1000 + aSave + i;
    return data;
}

void BM_PrefsFlushProgress(benchmark::State& aState)
{
    ScratchDir dir;
    auto store = PrefsStore::Open(dir.Path());
    int save = 0;
    for (auto _ : aState)
    {
        ++save;
        for (int i = 0; i < 11; ++i)
            store->SetInt(ProgressKeys[i], 1000 + save + i);
        if (!store->Flush())
        {
            aState.SkipWithError("flush failed");
            break;
        }
    }
    aState.SetBytesProcessed(aState.iterations() *
                             static_cast<std::int64_t>(FormatPrefsText(Progress(save)).size()));
}

void BM_PlainWriteAndFsync(benchmark::State& aState)
{
    ScratchDir dir;
    const std::string path = dir.Path() + "/plain.json";
    int save = 0;
    for (auto _ : aState)
    {
        ++save;
        const std::string text = FormatPrefsText(Progress(save));
        int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = file >= 0 && ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                  ::fsync(file) == 0;
        if (file >= 0) ok = ::close(file) == 0 && ok;
        if (!ok)
        {
            aState.SkipWithError("write failed");
            break;
        }
    }
    aState.SetBytesProcessed(aState.iterations() *
                             static_cast<std::int64_t>(FormatPrefsText(Progress(save)).size()));
}
} // namespace

// Disk syncs vary from run to run: five repetitions, judged by the median.
BENCHMARK(BM_PlainWriteAndFsync)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsFlushProgress)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
