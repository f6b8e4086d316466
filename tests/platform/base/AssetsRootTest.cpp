#include "platform/base/AssetsRoot.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace Anvil;

namespace
{
class AssetsRootTest : public ::testing::Test
{
  protected:
    Anvil::Test::TempDir scratch;
    const fs::path dir{scratch.Path()};

    // An assets folder with the boot scene in it.
    fs::path Assets(const fs::path& aFolder) const
    {
        fs::create_directories(aFolder / "Scenes");
        std::ofstream(aFolder / AssetsRootMarker) << "{}";
        return aFolder;
    }
    fs::path Executable(const fs::path& aFolder) const
    {
        fs::create_directories(aFolder);
        std::ofstream(aFolder / "workbench") << "";
        return aFolder / "workbench";
    }
};
} // namespace

TEST_F(AssetsRootTest, EveryWayTheGameIsRunFindsItsAssets)
{
    // An installed game: <prefix>/bin/workbench and <prefix>/share/workbench/assets.
    const fs::path installed = Assets(dir / "prefix" / "share" / "workbench" / "assets");
    EXPECT_EQ(FindAssetsRoot(nullptr, Executable(dir / "prefix" / "bin")), installed.string());

    // A build folder anywhere, with the assets linked beside the executable.
    const fs::path sources = Assets(dir / "src" / "assets");
    fs::create_directories(dir / "elsewhere" / "build");
    fs::create_directory_symlink(sources, dir / "elsewhere" / "build" / "assets");
    EXPECT_EQ(FindAssetsRoot(nullptr, Executable(dir / "elsewhere" / "build")),
              (dir / "elsewhere" / "build" / "assets").string());

    // A build folder inside the sources: the sources' assets further up.
    EXPECT_EQ(FindAssetsRoot(nullptr, Executable(dir / "src" / "build" / "default")), sources.string());
}

TEST_F(AssetsRootTest, TheEnvironmentWinsAndAFolderWithoutTheBootSceneIsNotTaken)
{
    Assets(dir / "prefix" / "share" / "workbench" / "assets");
    const fs::path exe = Executable(dir / "prefix" / "bin");
    EXPECT_EQ(FindAssetsRoot("/opt/wb/assets", exe), "/opt/wb/assets");
    EXPECT_NE(FindAssetsRoot("", exe), "") << "an empty variable counts as unset";

    // An "assets" folder of something else (no boot scene) beside the executable is passed by.
    fs::create_directories(dir / "prefix" / "bin" / "assets");
    EXPECT_EQ(FindAssetsRoot(nullptr, exe), (dir / "prefix" / "share" / "workbench" / "assets").string());

    // Nothing anywhere: the current folder's assets.
    EXPECT_EQ(FindAssetsRoot(nullptr, Executable(dir / "bare" / "bin")), "assets");
    EXPECT_EQ(FindAssetsRoot(nullptr, fs::path()), "assets");
}
