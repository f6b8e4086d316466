/*
 * Builds a real folder tree with links, a pipe and an oversized file, then asks for each by
 * resource path to see which ones the asset file functions accept. Resolve and Read are given the
 * same cases and must agree on the problem and its wording. On success Resolve yields the real
 * path behind any link and Read the text; on failure both leave their output empty.
 */
#include "platform/data/AssetFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace Anvil;
namespace fs = std::filesystem;

namespace
{
// An assets root with one file of each kind, and a folder outside it.
class AssetFilesTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the
        // folder's name.
        std::string pattern = (fs::temp_directory_path() / "wb-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base = pattern;
        root = base + "/assets";
        fs::create_directories(root + "/Resources/Dir");
        fs::create_directories(base + "/outside");
        Write(root + "/Resources/Good.json", "{}");
        // One byte more than the cap of 100 that the tests pass.
        Write(root + "/Resources/Big.json", std::string(101, ' '));
        Write(base + "/outside/Secret.json", "{}");
        // One link stays inside the root and two leave it. Zero is also a device, but the tests
        // expect the outside-root problem for it, so that verdict comes before the one on the kind
        // of file.
        fs::create_symlink(root + "/Resources/Good.json", root + "/Resources/Alias.json");
        fs::create_symlink(base + "/outside/Secret.json", root + "/Resources/Out.json");
        fs::create_symlink("/dev/zero", root + "/Resources/Zero.json");
        // Opening a pipe for reading normally blocks until a writer appears, so Read has to refuse
        // it without waiting on it.
        ASSERT_EQ(::mkfifo((root + "/Resources/Pipe.json").c_str(), 0600), 0);
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }
    static void Write(const std::string& aPath, const std::string& aText)
    {
        std::ofstream(aPath, std::ios::binary | std::ios::trunc) << aText;
    }
    static ResourcePath Path(std::string_view aText)
    {
        ResourcePath p;
        // ASSERT_TRUE would not compile here, since it returns without a value from a function
        // that has to return one.
        EXPECT_TRUE(ResourcePath::Make(aText, p));
        return p;
    }

    std::string base;
    std::string root;
};
} // namespace

TEST_F(AssetFilesTest, OnlyRegularFilesInsideTheRootWithinTheCapAreFiles)
{
    struct Case
    {
        const char* path;
        AssetFileProblem problem;
        const char* why;
    } const cases[] = {
        {"Good", AssetFileProblem::None, ""},
        {"Alias", AssetFileProblem::None, ""},
        {"Missing", AssetFileProblem::NotFound, "not found"},
        {"Dir", AssetFileProblem::NotFound, "not found"}, // "Dir.json" does not exist
        {"Out", AssetFileProblem::OutsideRoot, "leads outside the assets root"},
        {"Zero", AssetFileProblem::OutsideRoot, "leads outside the assets root"},
        {"Pipe", AssetFileProblem::NotRegular, "is not a regular file"},
        {"Big", AssetFileProblem::TooLarge, "is 101 bytes; at most 100 are allowed"},
    };
    for (const Case& c : cases)
    {
        std::string file, why, text;
        EXPECT_EQ(AssetFiles::Resolve(root, "Resources", Path(c.path), ".json", 100, file, why), c.problem)
            << c.path;
        EXPECT_EQ(why, c.problem == AssetFileProblem::None ? "" : c.why) << c.path;
        EXPECT_EQ(file.empty(), c.problem != AssetFileProblem::None) << c.path;
        // Cleared so that the text left by Resolve cannot satisfy the check on Read.
        why.clear();
        EXPECT_EQ(AssetFiles::Read(root, "Resources", Path(c.path), ".json", 100, text, why), c.problem)
            << c.path;
        EXPECT_EQ(text, c.problem == AssetFileProblem::None ? "{}" : "") << c.path;
    }
}

TEST_F(AssetFilesTest, AFolderIsNoFileAndTheResolvedPathIsTheRealOne)
{
    std::string file, why;
    EXPECT_EQ(AssetFiles::Resolve(root, {}, Path("Resources/Dir"), {}, 100, file, why),
              AssetFileProblem::NotRegular);
    EXPECT_EQ(AssetFiles::Resolve(root, {}, Path("Resources/Alias.json"), {}, 100, file, why),
              AssetFileProblem::None);
    // The temporary folder may itself lie behind a link, so the expected path is made canonical
    // too.
    EXPECT_EQ(file, fs::canonical(root + "/Resources/Good.json").string());
    // A root given relative to the working folder resolves the same.
    const fs::path previous = fs::current_path();
    // The working folder belongs to the whole process, so it is put back before TearDown deletes
    // the folder it points to.
    fs::current_path(base);
    EXPECT_EQ(AssetFiles::Resolve("assets", "Resources", Path("Good"), ".json", 100, file, why),
              AssetFileProblem::None);
    fs::current_path(previous);
    EXPECT_EQ(file, fs::canonical(root + "/Resources/Good.json").string());
}

TEST_F(AssetFilesTest, AMissingRootFindsNothing)
{
    std::string file, why;
    EXPECT_EQ(AssetFiles::Resolve(base + "/nowhere", "Resources", Path("Good"), ".json", 100, file, why),
              AssetFileProblem::NotFound);
}
