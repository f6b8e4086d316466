/*
 * Caps how large the process may let a file grow, reads event logs back as comparable JSON lines,
 * and brackets a test between SDK start and shutdown. A fixture owns one temporary directory, so a
 * restart finds the files that the previous start left there.
 */
#include "tests/platform/sdk/SdkTestSupport.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

namespace Anvil::Test
{
DiskFullAt::DiskFullAt(long long aBytes)
{
    // Crossing the limit raises SIGXFSZ, which would end the test process; ignored, the write fails.
    _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // This is the soft limit. The hard limit is written back unchanged, so the destructor may
    // raise the soft one again without extra rights.
    _previous = static_cast<long long>(limit.rlim_cur);
    limit.rlim_cur = static_cast<rlim_t>(aBytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

DiskFullAt::~DiskFullAt()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(_previous);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, _previousHandler);
}

std::vector<std::string> EventLines(const std::string& aPath)
{
    std::vector<std::string> lines;
    std::ifstream in(aPath);
    std::string line;
    while (std::getline(in, line))
    {
        // With exceptions off, a bad line comes back discarded and is kept as a marker, so it
        // breaks the comparison instead of vanishing.
        auto json = nlohmann::ordered_json::parse(line, nullptr, false);
        if (json.is_discarded())
        {
            lines.push_back("<not JSON: " + line + ">");
            continue;
        }
        json.erase("time");
        lines.push_back(json.dump());
    }
    return lines;
}

std::vector<std::string> EventLines(const std::string& aPath, const std::string& aSdk)
{
    std::vector<std::string> result;
    // The search relies on the compact dump, which puts no space after the colon.
    for (auto& line : EventLines(aPath))
        if (line.find("\"sdk\":\"" + aSdk + "\"") != std::string::npos) result.push_back(line);
    return result;
}

SdkFixture::SdkFixture(bool aHaptics, const std::string& aSettingsPath)
{
    Sdk::Initialize({_dir.Path(), aSettingsPath, aHaptics, [] { return 0.0; }});
}

SdkFixture::~SdkFixture()
{
    Sdk::Shutdown();
}

void SdkFixture::Restart(bool aHaptics)
{
    Sdk::Initialize({_dir.Path(), {}, aHaptics, [] { return 0.0; }});
}
} // namespace Anvil::Test
