// Loading a remote-config.json of 100,000 keys through RemoteConfigFile (read,
// stream the members in file order, index them by key) and writing its
// content text, against the least a load can do: read the same file and
// parse it with nlohmann-json into its plain (unordered) tree. Prints each
// time and its ratio to the plain parse.
#include "platform/base/Log.h"
#include "platform/sdk/RemoteConfigFile.h"

#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace Anvil;

namespace
{
constexpr int kKeys = 100000;

// The file, written once per process into a fresh temporary folder.
struct ConfigFile
{
    std::filesystem::path folder;
    std::string path;
    std::size_t bytes = 0;

    ConfigFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "wb-remote-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        folder = pattern;
        path = (folder / "remote-config.json").string();
        std::string text = "{\n";
        for (int i = 0; i < kKeys; ++i)
            text += (i ? ",\n" : "") + std::string("  \"Setting") + std::to_string(i) + "\": \"value " +
                    std::to_string(i * 7) + "\"";
        text += "\n}\n";
        std::ofstream(path, std::ios::binary) << text;
        bytes = text.size();
    }
    ~ConfigFile()
    {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
};

const ConfigFile& File()
{
    static const ConfigFile file;
    return file;
}

void BM_PlainParse(benchmark::State& aState)
{
    const ConfigFile& file = File();
    for (auto _ : aState)
    {
        std::ifstream in(file.path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        nlohmann::json root = nlohmann::json::parse(text.str());
        benchmark::DoNotOptimize(root.size());
    }
    aState.SetBytesProcessed(static_cast<std::int64_t>(aState.iterations() * file.bytes));
}
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);

void BM_RemoteConfigLoad(benchmark::State& aState)
{
    const ConfigFile& file = File();
    for (auto _ : aState)
    {
        RemoteConfigFile config(file.path);
        if (!config.Load() || config.Values().size() != static_cast<std::size_t>(kKeys))
        {
            aState.SkipWithError("the file did not load");
            break;
        }
        benchmark::DoNotOptimize(config.Find("Setting54321"));
    }
    aState.SetBytesProcessed(static_cast<std::int64_t>(aState.iterations() * file.bytes));
}
BENCHMARK(BM_RemoteConfigLoad)->Unit(benchmark::kMillisecond);

void BM_RemoteConfigContentText(benchmark::State& aState)
{
    RemoteConfigFile config(File().path);
    config.Load();
    for (auto _ : aState)
        benchmark::DoNotOptimize(config.ContentText());
}
BENCHMARK(BM_RemoteConfigContentText)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.Time("BM_PlainParse") > 0)
    {
        std::printf("\n%d keys, plain parse: %.1f ms\n", kKeys, reporter.Time("BM_PlainParse"));
        for (const char* name : {"BM_RemoteConfigLoad", "BM_RemoteConfigContentText"})
            std::printf("%s: %.1f ms, ratio to the plain parse (time): %.2f\n", name, reporter.Time(name),
                        reporter.Ratio(name, "BM_PlainParse"));
    }
    benchmark::Shutdown();
    return 0;
}
