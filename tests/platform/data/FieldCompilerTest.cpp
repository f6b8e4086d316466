/*
 * Checks that a field value past its limit stops a template from loading, and that the error gives
 * the file, the position, the field and the limit. A test writes a designer file, loads it through
 * Resources and compares the collected report with the expected text. The table cases go through
 * Errors(), which turns one load into a string and then empties the cache, so the same template
 * path can be written again. The last tests cover full file paths in the built component, very
 * long values and very long lists.
 */
#include "DataTestSupport.h"

#include "platform/data/DataLimits.h"
#include "platform/data/Instantiate.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Anvil;
using namespace Anvil::Test;

namespace
{
// Designer files next to a few files and folders for file references to name.
class FieldLimitsFixture : public DataFixture
{
  protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        WriteFile("Textures/ok.png", "0123456789");
        // One byte over the 64 that the file field accepts; ok.png has 10.
        WriteFile("Textures/big.bin", std::string(65, 'x'));
        // Written for its folder: Textures/Sub has to exist for the case that names a folder where
        // a file is expected.
        WriteFile("Textures/Sub/keep.txt", "");
    }

    // The errors of loading a template whose Bounded component has aFields, one per line.
    std::string Errors(const std::string& aFields)
    {
        Write("Tools/B", R"({"components": [{"type": "Bounded", )" + aFields + "}]}");
        DataReport report;
        const bool loaded = Resources::Load("Tools/B", report) != nullptr;
        std::string s;
        for (const DataError& e : report.Errors())
            s += (s.empty() ? "" : "\n") + e.ToString();
        // Without this a template that loaded would stay cached, and a later write to the same
        // path would go unread.
        Resources::UnloadAll();
        return loaded ? "(loaded) " + s : s;
    }
};

struct LimitCase
{
    const char* fields;
    const char* error; // after "Tools/B.json:1:<column>: /components/0/"
};

class FieldLimitErrors : public FieldLimitsFixture, public ::testing::WithParamInterface<LimitCase>
{
};
} // namespace

TEST_P(FieldLimitErrors, NameTheLimitAndWhereItWasPassed)
{
    const LimitCase& c = GetParam();
    const std::string errors = Errors(c.fields);
    // The column differs from case to case, so the text is split around it: the file name before
    // the first colon, the message after the 16 characters of this marker.
    const std::size_t pointer = errors.find(": /components/0/");
    ASSERT_NE(pointer, std::string::npos) << errors;
    EXPECT_EQ(errors.substr(0, errors.find(':')), "Tools/B.json") << errors;
    // Compares everything to the end, so a second error, which would follow after a line break,
    // fails the case too.
    EXPECT_EQ(errors.substr(pointer + 16), c.error);
}

// Integer limits apply to the value, not its spelling: 257.0 is taken as the integer 257 and
// refused for being over 256.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldLimitErrors,
    ::testing::Values(
        LimitCase{R"("segments": 2)", "segments: expected an integer from 3 to 256, found 2"},
        LimitCase{R"("segments": 2000000000)",
                  "segments: expected an integer from 3 to 256, found 2000000000"},
        LimitCase{R"("segments": 257.0)", "segments: expected an integer from 3 to 256, found 257"},
        LimitCase{R"("gain": 1.5)", "gain: expected a number from 0 to 1, found 1.5"},
        LimitCase{R"("gain": -1e-3)", "gain: expected a number from 0 to 1, found -0.001"},
        LimitCase{R"("steps": [1, 2, 3, 4])", "steps: expected at most 3 elements, found 4"},
        LimitCase{R"("steps": [1, 10])", "steps/1: expected an integer from 0 to 9, found 10"},
        LimitCase{R"("shape": "blob")", "shape: expected one of box, ball, found \"blob\""},
        LimitCase{R"("shape": "Box")", "shape: expected one of box, ball, found \"Box\""},
        LimitCase{R"("file": "../../../../etc/passwd")",
                  "file: expected a file path inside the assets root, found \"../../../../etc/passwd\" "
                  "(\"..\" would leave the assets root)"},
        LimitCase{
            R"("file": "/dev/zero")",
            "file: expected a file path inside the assets root, found \"/dev/zero\" (absolute paths are "
            "not allowed; paths start inside the assets root)"},
        LimitCase{R"("file": "Textures/none.png")", "file: file \"Textures/none.png\" not found"},
        LimitCase{R"("file": "Textures/Sub")", "file: file \"Textures/Sub\" is not a regular file"},
        LimitCase{R"("file": "Textures/big.bin")",
                  "file: file \"Textures/big.bin\" is 65 bytes; at most 64 are allowed"},
        LimitCase{
            R"("files": ["Textures/ok.png", "a\\b"])",
            "files/1: expected a file path inside the assets root, found \"a\\\\b\" (backslashes are not "
            "allowed; use '/')"}));

TEST_F(FieldLimitsFixture, ValuesWithinTheLimitsLoadAndFilesReachTheFieldAsFullPaths)
{
    // The values sit on the edges: 3 is the lowest segments, 1 the highest gain and three steps
    // the longest list, with 0 and 9 as its extremes.
    ASSERT_EQ(Errors(R"("segments": 3, "gain": 1, "steps": [0, 9, 4], "shape": "ball",
                        "file": "Textures/ok.png", "files": ["", "Textures/ok.png"])"),
              "(loaded) ");
    Write("Tools/B", R"({"components": [{"type": "Bounded", "segments": 256, "file": "Textures/ok.png",
                        "files": ["", "Textures/ok.png"]}]})");
    GameObject* go = Instantiate("Tools/B");
    ASSERT_NE(go, nullptr);
    const Bounded* b = go->GetComponent<Bounded>();
    EXPECT_EQ(b->segments, 256);
    // The field is expected to hold the resolved path, so links in root are resolved here as well.
    const std::string ok = std::filesystem::canonical(root + "/Textures/ok.png").string();
    EXPECT_EQ(b->file, ok);
    EXPECT_EQ(b->files, (std::vector<std::string>{"", ok}));
}

TEST_F(FieldLimitsFixture, AHugeValueIsQuotedAsAShortExcerpt)
{
    const std::string huge(1 << 20, 'q');
    // Gives a shape of 1048576 letters, followed by an unknown field whose name is as long.
    const std::string errors = Errors(R"("shape": ")" + huge + R"(", ")" + huge + R"(": 1)");
    EXPECT_LT(errors.size(), 600u) << errors.substr(0, 600);
    EXPECT_NE(errors.find("found \"" + std::string(DataLimits::MaxExcerpt, 'q') + "...\" (1048576 bytes)"),
              std::string::npos)
        << errors.substr(0, 600);
    // The unknown field's name is as huge: its warning is as short.
    Write("Tools/B", R"({"components": [{"type": "Bounded", ")" + huge + R"(": 1}]})");
    DataReport report;
    ASSERT_NE(Resources::Load("Tools/B", report), nullptr);
    ASSERT_EQ(report.Warnings().size(), 1u);
    EXPECT_LT(report.Warnings()[0].ToString().size(), 600u);
}

TEST_F(FieldLimitsFixture, ALongListIsRefusedBeforeItIsBuilt)
{
    // One element here and the rest from index 1 make MaxValues + 8 in all: 262152 with the limit
    // of 262144 that the error names.
    std::string ints = "0";
    for (std::size_t i = 1; i < DataLimits::MaxValues + 8; ++i)
        ints += ",0";
    Write("Tools/Long", R"({"components": [{"type": "Everything", "ints": [)" + ints + "]}]}");
    DataReport report;
    EXPECT_EQ(Resources::Load("Tools/Long", report), nullptr);
    // One error stands for the whole list: column 48 is its opening bracket, not the element that
    // went over.
    ASSERT_EQ(report.ErrorCount(), 1u);
    EXPECT_EQ(report.FirstError(),
              "Tools/Long.json:1:48: /components/0/ints: expected at most 262144 values in "
              "one file (its bases included)");
}
