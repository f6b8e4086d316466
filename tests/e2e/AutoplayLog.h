#pragma once
// Reading an autoplay run: the screens the bots saw (with the saved record at each), their taps, saved
// integers of prefs.json, and the screenshots of a --screenshot-every run.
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

// The frame of the first such tap, or -1.
inline long TapFrame(const std::string& aOutput, const std::string& aWhat)
{
    const std::vector<long> taps = TapFrames(aOutput, aWhat);
    return taps.empty() ? -1 : taps.front();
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

// Share of the picture's pixels in rows [aRow0, aRow1) for which aTest(r, g, b) holds.
template <typename Test> double Share(const Picture& aPicture, int aRow0, int aRow1, Test aTest)
{
    int n = 0;
    for (int row = aRow0; row < aRow1; ++row)
        for (int x = 0; x < aPicture.width; ++x)
        {
            const std::uint32_t c = aPicture.At(x, row);
            n += aTest(int(c & 255), int((c >> 8) & 255), int((c >> 16) & 255));
        }
    return double(n) / double((aRow1 - aRow0) * aPicture.width);
}

// The screenshot taken at aFrame or the first one after it.
inline fs::path ShotAfter(const fs::path& aDir, long aFrame)
{
    fs::path best;
    long bestFrame = -1;
    for (const auto& entry : fs::directory_iterator(aDir))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind("frame_", 0) != 0) continue;
        const long frame = std::stol(name.substr(6));
        if (frame >= aFrame && (bestFrame < 0 || frame < bestFrame))
        {
            best = entry.path();
            bestFrame = frame;
        }
    }
    return best;
}

// Keeps a picture beside the build for a person (or CI) to look at: e2e-screens/<aName>.png.
inline void KeepScreen(const fs::path& aFile, const std::string& aName)
{
    const fs::path kept = fs::path(WORKBENCH_BINARY_DIR) / "e2e-screens";
    fs::create_directories(kept);
    fs::copy_file(aFile, kept / (aName + ".png"), fs::copy_options::overwrite_existing);
}
} // namespace Workbench::Test
