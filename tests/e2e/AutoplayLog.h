#pragma once
// Reading an autoplay run: the screens the bots saw (with the saved record at each), every tap of one
// kind, and saved integers of prefs.json (the first tap and the screenshots are GameProcess.h's).
#include "tests/e2e/GameProcess.h"

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace Workbench::Test
{
// One "Autoplay ► <screen> at frame N (... saved levelIndex L, displayLevelIndex D, cashBalance C)" line.
struct Seen
{
    std::string screen;
    long frame = 0;
    int levelIndex = 0, displayLevelIndex = 0, cashBalance = 0;
};

inline std::vector<Seen> Screens(const std::string& aOutput)
{
    static const std::regex line(
        R"(Autoplay ► ([a-z ]+) at frame (\d+) \(levels completed \d+; saved levelIndex )"
        R"((-?\d+), displayLevelIndex (-?\d+), cashBalance (-?\d+)\))");
    std::vector<Seen> out;
    for (std::sregex_iterator it(aOutput.begin(), aOutput.end(), line), end; it != end; ++it)
        out.push_back(
            {(*it)[1], std::stol((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4]), std::stoi((*it)[5])});
    return out;
}

// The frames of every "Autoplay ► tap (<aWhat>) at frame N" line, in order.
inline std::vector<long> TapFrames(const std::string& aOutput, const std::string& aWhat)
{
    const std::regex line("Autoplay ► tap \\(" + aWhat + "\\) at frame (\\d+)");
    std::vector<long> out;
    for (std::sregex_iterator it(aOutput.begin(), aOutput.end(), line), end; it != end; ++it)
        out.push_back(std::stol((*it)[1]));
    return out;
}

inline std::string Names(const std::vector<Seen>& aScreens)
{
    std::string s;
    for (const Seen& seen : aScreens)
        s += (s.empty() ? "" : ", ") + seen.screen;
    return s;
}

inline int SavedInt(const std::string& aPrefs, const std::string& aKey)
{
    const std::regex key("\"" + aKey + "\": (-?\\d+)");
    std::smatch m;
    return std::regex_search(aPrefs, m, key) ? std::stoi(m[1]) : -999;
}

} // namespace Workbench::Test
