#include "platform/render/Shader.h"
#include "platform/render/Material.h"

#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Anvil
{
namespace
{
// Designer shaders: files under a temporary root, described by their pragmas.
class DesignerShader : public Anvil::Test::SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        std::filesystem::create_directories(dir.Path() + "/Shaders/Test");
        Shader::SetSourceRoot(dir.Path());
    }
    // The name serves both as the path under Shaders/ and as the key of the lookup, so the file
    // has to be written first.
    const Shader* Make(const std::string& aName, const std::string& aText)
    {
        dir.Write("Shaders/" + aName + ".glsl", aText);
        return Shader::TryFind(aName);
    }

    Anvil::Test::TempDir dir;
};

TEST_F(DesignerShader, PragmasDescribeTheShader)
{
    const Shader* s = Make("Test/Glow", R"(// a glow
#pragma queue Transparent
#pragma blend Additive
#pragma zwrite off
#pragma cull off
#pragma lighting lit
#pragma define SOFT
#pragma keyword _Mask USE_MASK
#pragma property float _Strength 0.5
#pragma property color _Tint 1 0.5 0.25
#pragma property vector _Direction 0 1 0 0
#pragma property texture _Mask black
#pragma optimize(on)
)");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Program(), "Test/Glow");
    EXPECT_EQ(s->DefaultRenderQueue(), RenderQueue::Transparent);
    EXPECT_EQ(s->Blend(), BlendMode::Additive);
    EXPECT_FALSE(s->DepthWrite());
    EXPECT_TRUE(s->DepthTest());
    EXPECT_FALSE(s->CullBackFaces());
    EXPECT_TRUE(s->ReceivesLighting());
    EXPECT_FALSE(s->CastsShadows());
    EXPECT_EQ(s->Keywords(), std::vector<std::string>{"SOFT"});
    ASSERT_EQ(s->TextureKeywords().size(), 1u);
    EXPECT_EQ(s->TextureKeywords()[0].second, "USE_MASK");
    Material m(s);
    EXPECT_FLOAT_EQ(m.GetFloat("_Strength"), 0.5f);
    EXPECT_EQ(m.GetColor("_Tint"), Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(m.GetVector("_Direction"), Vector4(0, 1, 0, 0));
    EXPECT_EQ(s->DefaultTexture("_Mask"), TextureDefault::Black);
    EXPECT_TRUE(m.HasProperty("_Mask"));
    // Found again by name, the same description.
    EXPECT_EQ(Shader::Find("Test/Glow"), s);
}

TEST_F(DesignerShader, ABadPragmaIsReportedWithFileAndLineAndSkipped)
{
    Anvil::Test::LogCapture log;
    const Shader* s = Make(
        "Test/Typo", "\n#pragma queue Transparent\n#pragma blnd Additive\n#pragma property float _A x\n");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->DefaultRenderQueue(), RenderQueue::Transparent);
    EXPECT_EQ(s->Blend(), BlendMode::Opaque);
    EXPECT_EQ(log.Count(Severity::Error, "Shaders/Test/Typo.glsl:3: cannot use #pragma blnd Additive"), 1)
        << log.Dump();
    EXPECT_EQ(log.Count(Severity::Error, "Shaders/Test/Typo.glsl:4: cannot use #pragma property float _A x"),
              1)
        << log.Dump();
}

TEST_F(DesignerShader, AnUnknownNameIsNoShaderAndSaysWhereItLooked)
{
    Anvil::Test::LogCapture log;
    EXPECT_EQ(Shader::Find("Test/Missing"), nullptr);
    // Counted before the material below asks for the same name, so the one warning belongs to the
    // lookup above.
    EXPECT_EQ(log.Count(Severity::Warning, "unknown shader 'Test/Missing' (neither built in nor "
                                           "Shaders/Test/Missing.glsl)"),
              1)
        << log.Dump();
    // A material cannot do without a shader: where Find returns null, it falls back to the default
    // one.
    Material m("Test/Missing");
    EXPECT_EQ(m.GetShader(), Shader::Default());
}

TEST(Shader, BuiltInsNameTheirProgramsAndCastShadowsWhenOpaque)
{
    struct Case
    {
        const char* name;
        const char* program;
        bool casts;
        bool lit;
    };
    // Several shaders may share one program and differ in state or keywords: Stipple runs Lit with
    // STIPPLE defined, and LitTransparent runs Lit without casting shadows.
    const Case cases[] = {
        {"Lit", "Lit", true, true},
        {"Stipple", "Lit", true, true},
        {"LitTransparent", "Lit", false, true},
        {"Unlit", "Unlit", true, false},
        {"UnlitAdditive", "Unlit", false, false},
        {"UI", "UI", false, false},
        {"Hidden/Blit", "Blit", false, false},
    };
    for (const Case& c : cases)
    {
        const Shader* s = Shader::Find(c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->Program(), c.program) << c.name;
        EXPECT_EQ(s->CastsShadows(), c.casts) << c.name;
        EXPECT_EQ(s->ReceivesLighting(), c.lit) << c.name;
    }
    EXPECT_EQ(Shader::Find("Stipple")->Keywords(), std::vector<std::string>{"STIPPLE"});
    EXPECT_EQ(Shader::Find("Lit")->DefaultTexture("_BumpMap"), TextureDefault::Bump);
}
} // namespace
} // namespace Anvil
