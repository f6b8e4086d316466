#include "platform/render/ShaderSource.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Anvil
{
namespace
{
class ShaderSourceTest : public ::testing::Test
{
  protected:
    // The members are built before this body runs, so dir can be used here although it is declared
    // below.
    ShaderSourceTest() { std::filesystem::create_directories(dir.Path() + "/Shaders/Inc"); }
    void Write(const std::string& aName, const std::string& aText) const
    {
        dir.Write("Shaders/" + aName, aText);
    }
    bool Load(const std::string& aProgram) { return source.Load(dir.Path(), aProgram, error); }
    // The #line directive that the expansion wrote for aLine of file aFile.
    [[nodiscard]] bool HasLine(int aLine, int aFile) const
    {
        const int encoded = aFile * ShaderSource::LineBase + aLine;
        return source.Text().find("#line " + std::to_string(encoded) + " " + std::to_string(aFile) + "\n") !=
               std::string::npos;
    }

    Anvil::Test::TempDir dir;
    ShaderSource source;
    std::string error;
};

TEST_F(ShaderSourceTest, IncludesAreExpandedOnceWithTheirOwnSourceNumbers)
{
    Write("Common.glsl", "float Half(float x) { return x * 0.5; }\n");
    Write("Inc/Light.glsl", "#include \"Common.glsl\"\nvec3 Light() { return vec3(Half(1.0)); }\n");
    Write("Main.glsl", "// main\n#include \"Inc/Light.glsl\"\n#include \"Common\"\nvoid main() {}\n");
    ASSERT_TRUE(Load("Main")) << error;
    // Files are numbered in the order they are first entered, depth first, so Light.glsl comes
    // before the Common.glsl it includes. Number 0 is the prelude.
    EXPECT_EQ(source.Files(), (std::vector<std::string>{"(prelude)", "Shaders/Main.glsl",
                                                        "Shaders/Inc/Light.glsl", "Shaders/Common.glsl"}));
    // Common.glsl appears once, though two files include it.
    const std::string& text = source.Text();
    EXPECT_EQ(text.find("float Half"), text.rfind("float Half"));
    // After an include the main file continues at its next line.
    EXPECT_TRUE(HasLine(1, 1));
    EXPECT_TRUE(HasLine(1, 2));
    EXPECT_TRUE(HasLine(3, 1));
    EXPECT_TRUE(HasLine(2, 2)); // Light.glsl goes on after including Common.glsl
    EXPECT_LT(text.find("void main"), std::string::npos);
}

TEST_F(ShaderSourceTest, BadFilesAreRefusedNamingFileAndLine)
{
    struct Case
    {
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"A.glsl", "\n#include \"Missing.glsl\"\n",
         "Shaders/A.glsl:2: #include \"Missing\": Shaders/Missing.glsl cannot be read"},
        {"B.glsl", "#include Common.glsl\n", "Shaders/B.glsl:1: #include needs a quoted file name"},
        {"C.glsl", "#include \"../Secret\"\n",
         "Shaders/C.glsl:1: #include \"../Secret\" is not a file under Shaders/"},
        {"D.glsl", "\n\n#version 330 core\n", "Shaders/D.glsl:3: #version is written by the engine"},
    };
    for (const Case& c : cases)
    {
        Write(c.file, c.text);
        std::string program = c.file;
        // Load takes the name without its extension, so the five characters of ".glsl" are cut
        // off: "A.glsl" becomes "A".
        program.resize(program.size() - 5);
        EXPECT_FALSE(Load(program)) << c.file;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(ShaderSourceTest, AnIncludeCycleIsRefusedWithItsChain)
{
    Write("Ping.glsl", "#include \"Pong.glsl\"\n");
    Write("Pong.glsl", "\n#include \"Ping.glsl\"\n");
    ASSERT_FALSE(Load("Ping"));
    EXPECT_NE(error.find("Shaders/Pong.glsl:2: #include cycle Shaders/Ping.glsl -> Shaders/Pong.glsl -> "
                         "Shaders/Ping.glsl"),
              std::string::npos)
        << error;
}

TEST_F(ShaderSourceTest, AMissingProgramNamesItsFile)
{
    EXPECT_FALSE(Load("Nope"));
    EXPECT_NE(error.find("Shaders/Nope.glsl: cannot be read"), std::string::npos) << error;
    EXPECT_FALSE(Load("../Nope"));
    EXPECT_FALSE(ShaderSource::IsValidName("/abs"));
    EXPECT_FALSE(ShaderSource::IsValidName("a\\b"));
    EXPECT_FALSE(ShaderSource::IsValidName("a//b"));
    EXPECT_TRUE(ShaderSource::IsValidName("PostFX/Uber"));
}

TEST_F(ShaderSourceTest, TheEngineShadersAreBuiltInForRootsWithoutThem)
{
    // An empty root: Lit comes from the built-in copies, includes and all.
    ASSERT_TRUE(Load("Lit")) << error;
    EXPECT_NE(source.Text().find("uLightDirection"), std::string::npos);
    // Exists counts the built-in copies too, since the root holds no Lit.glsl at this point.
    EXPECT_TRUE(ShaderSource::Exists(dir.Path(), "Lit"));
    EXPECT_FALSE(ShaderSource::Exists(dir.Path(), "Nope"));
    // A file of the root wins over the built-in copy.
    Write("Lit.glsl", "// mine\n");
    ASSERT_TRUE(Load("Lit")) << error;
    EXPECT_NE(source.Text().find("// mine"), std::string::npos);
}

TEST_F(ShaderSourceTest, PragmasAreCollectedWithFileAndLine)
{
    Write("Inc.glsl", "#pragma property float _A 1\n");
    Write("P.glsl", "#pragma queue Transparent\n#include \"Inc.glsl\"\n  #  pragma blend AlphaBlend\n");
    ASSERT_TRUE(Load("P")) << error;
    ASSERT_EQ(source.Pragmas().size(), 3u);
    EXPECT_EQ(source.Pragmas()[0].text, "queue Transparent");
    EXPECT_EQ(source.Pragmas()[1].file, "Shaders/Inc.glsl");
    EXPECT_EQ(source.Pragmas()[1].line, 1);
    EXPECT_EQ(source.Pragmas()[2].text, "blend AlphaBlend");
    EXPECT_EQ(source.Pragmas()[2].line, 3);
}

TEST_F(ShaderSourceTest, DriverLogsAreMappedToFileAndLine)
{
    Write("Inc.glsl", "\n");
    Write("M.glsl", "#include \"Inc.glsl\"\n");
    ASSERT_TRUE(Load("M")) << error;
    struct Case
    {
        const char* log;
        const char* mapped;
    };
    const Case cases[] = {
        {"0:100012(5): error: `x' undeclared", "Shaders/M.glsl:12: error: `x' undeclared"}, // Mesa
        {"2(200007) : error C1008: undefined variable",
         "Shaders/Inc.glsl:7: error C1008: undefined variable"}, // NVIDIA
        {"ERROR: 1:100003: 'y' : undeclared identifier", "Shaders/M.glsl:3: 'y' : undeclared identifier"},
        {"0:1(1): error: bad define", "(prelude):1: error: bad define"},
        {"0:900004(1): warning: w", "(unknown file):4: warning: w"},
        {"link failed", "link failed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(source.MapLog(c.log), c.mapped);
    // A log of several lines is mapped line by line, and its final line break is dropped.
    EXPECT_EQ(source.MapLog("0:100001(1): a\n0:200002(2): b\n"),
              "Shaders/M.glsl:1: a\nShaders/Inc.glsl:2: b");
}
} // namespace
} // namespace Anvil
