#pragma once
// Runs the real workbench executable as a user or CI would, and reads what it wrote.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Workbench::Test
{
namespace fs = std::filesystem;

// The game under test was built with AddressSanitizer (the asan preset builds the tests with it too):
// it runs many times slower, so the long end-to-end runs play less there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool SanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool SanitizedBuild = true;
#else
inline constexpr bool SanitizedBuild = false;
#endif
#else
inline constexpr bool SanitizedBuild = false;
#endif

struct RunResult
{
    int exitCode = -1;
    std::string output; // standard output and error together
};

// Runs a shell command; standard output and error together.
inline RunResult RunCommand(const std::string& aCommand)
{
    RunResult r;
    FILE* p = popen((aCommand + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        r.output.append(buf, n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The built game. aEnv: arguments of env(1) ("NAME=value", "-u NAME"), or empty.
inline RunResult RunGame(const std::string& aEnv, const std::string& aArgs)
{
    return RunCommand((aEnv.empty() ? "" : "env " + aEnv + " ") + std::string(WORKBENCH_BINARY_DIR) +
                      "/workbench " + aArgs);
}
inline RunResult RunGame(const std::string& aArgs)
{
    return RunGame({}, aArgs);
}

// The run could not open an OpenGL display (no GL on this machine).
inline bool NoGl(const RunResult& aRun)
{
    return aRun.exitCode == 1 && aRun.output.find("cannot open the display") != std::string::npos;
}

inline void Write(const fs::path& aPath, const std::string& aText)
{
    std::ofstream(aPath, std::ios::binary) << aText;
}
inline std::string Read(const fs::path& aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh scratch folder per test.
class GameRun : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("wb-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Common() const { return " --data-dir " + (dir / "data").string() + " --seed 3"; }
    fs::path dir;
};

// The game's assets copied under aDir with the wood shop offering the practice orders (the crate, the
// planter box, the toy chest) instead of the shipped ones; returns the env(1) argument that points the
// game at the copy. For checks of the order flow written against those short orders.
inline std::string PracticeShop(const fs::path& aDir)
{
    const fs::path assets = aDir / "practice-assets";
    if (!fs::exists(assets))
    {
        fs::copy(fs::path(WORKBENCH_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
        const fs::path scene = assets / "Scenes" / "Level01.json";
        static const std::regex pool(R"("orderPool": \[[^\]]*\])");
        Write(scene,
              std::regex_replace(Read(scene), pool,
                                 R"("orderPool": [{"asset": "Orders/Crate"}, {"asset": "Orders/PlanterBox"},)"
                                 R"( {"asset": "Orders/ToyChest"}])"));
    }
    return "WORKBENCH_ASSETS=" + assets.string();
}

// A PNG as RGB pixels, rows from the top as the image shows them.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // r | g << 8 | b << 16
    std::set<std::uint32_t> colours;
    std::uint32_t top = 0; // the centre pixel a quarter down from the top

    bool Load(const fs::path& aPath)
    {
        int channels = 0;
        unsigned char* p = stbi_load(aPath.c_str(), &width, &height, &channels, 4);
        if (!p) return false;
        pixels.resize(static_cast<std::size_t>(width) * height);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = p[i * 4] | p[i * 4 + 1] << 8 | std::uint32_t(p[i * 4 + 2]) << 16;
        stbi_image_free(p);
        colours.insert(pixels.begin(), pixels.end());
        top = At(width / 2, height / 4);
        return true;
    }
    [[nodiscard]] std::uint32_t At(int aX, int aRow) const
    {
        return pixels[static_cast<std::size_t>(aRow) * width + aX];
    }
    // Pixels in the rectangle whose colour is within aTolerance (per channel) of aColour.
    [[nodiscard]] int CountNear(int aX0, int aRow0, int aX1, int aRow1, std::uint32_t aColour,
                                int aTolerance) const
    {
        int n = 0;
        for (int row = aRow0; row < aRow1; ++row)
            for (int x = aX0; x < aX1; ++x)
            {
                const std::uint32_t c = At(x, row);
                bool near = true;
                for (int k = 0; k < 3; ++k)
                    near &=
                        std::abs(int((c >> (8 * k)) & 255) - int((aColour >> (8 * k)) & 255)) <= aTolerance;
                n += near;
            }
        return n;
    }
};

// The frame of the first "Autoplay ► tap (<aWhat>) at frame N" line, or -1.
inline long TapFrame(const std::string& aOutput, const std::string& aWhat)
{
    const std::regex line("Autoplay ► tap \\(" + aWhat + "\\) at frame (\\d+)");
    std::smatch m;
    return std::regex_search(aOutput, m, line) ? std::stol(m[1]) : -1;
}

// Share of the picture's pixels for which aTest holds.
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

// A picture of a run to check: the screenshot at aFrame or after it, and what must be in it.
struct Shot
{
    const char* name;
    long frame;
    std::function<void(const Picture&)> check;
};

// Checks each shot's picture (found, loadable, not uniform, then its own check) and keeps a copy
// as <build>/e2e-screens/<name>.png (up to the first comma, blanks as dashes) for people to look at.
inline void CheckShots(const fs::path& aShots, const std::vector<Shot>& aPictures)
{
    for (const Shot& shot : aPictures)
    {
        SCOPED_TRACE(shot.name);
        const fs::path file = ShotAfter(aShots, shot.frame);
        ASSERT_FALSE(file.empty()) << "no screenshot at or after frame " << shot.frame;
        Picture picture;
        ASSERT_TRUE(picture.Load(file)) << file;
        EXPECT_GT(picture.colours.size(), 200u) << file << " is (nearly) uniform";
        shot.check(picture);
        const fs::path kept = fs::path(WORKBENCH_BINARY_DIR) / "e2e-screens";
        fs::create_directories(kept);
        std::string name = shot.name;
        std::replace(name.begin(), name.end(), ' ', '-');
        fs::copy_file(file, kept / (name.substr(0, name.find(',')) + ".png"),
                      fs::copy_options::overwrite_existing);
    }
}

} // namespace Workbench::Test
