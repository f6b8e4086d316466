/*
 * Checks how Material layers its own values over those of its shader, and what survives copying,
 * comparing and switching shaders. A read takes the value set on the material, then the shader's
 * default, then the fallback given by the caller. The render queue works the same way, with -1
 * meaning that the shader decides. Textures are shared by pointer, while the other values belong
 * to each material.
 */
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
TEST(Material, UnsetPropertiesReadTheShaderDefaultsThenTheFallback)
{
    Material stipple("Stipple");
    EXPECT_FLOAT_EQ(stipple.GetFloat("_Transparency"), 1.f);
    // Nothing was set here: a property counts as present when the shader declares a default for
    // it.
    EXPECT_TRUE(stipple.HasProperty("_Transparency"));
    EXPECT_EQ(stipple.GetColor(), Color::White());
    EXPECT_FLOAT_EQ(stipple.GetFloat("_Nothing", 7.f), 7.f);
    EXPECT_FALSE(stipple.HasProperty("_Nothing"));

    Material unlit("Unlit");
    EXPECT_FALSE(unlit.HasProperty("_Transparency"));
    // Unlit does not declare this property, so setting it stores it on the material itself, and
    // from then on HasProperty finds it.
    unlit.SetFloat("_Transparency", 0.25f);
    EXPECT_TRUE(unlit.HasProperty("_Transparency"));
    EXPECT_FLOAT_EQ(unlit.GetFloat("_Transparency"), 0.25f);
}

TEST(Material, RenderQueueFollowsTheShaderUntilSet)
{
    Material m("Lit");
    EXPECT_EQ(m.GetRenderQueue(), RenderQueue::Geometry);
    EXPECT_FALSE(m.IsTransparentQueue());
    m.SetShader(Shader::Find("UnlitTransparent"));
    EXPECT_EQ(m.GetRenderQueue(), RenderQueue::Transparent);
    // A queue set by hand outranks the shader's and survives the switch back to Lit. Being 2503,
    // above 2500, it also makes the material count as transparent although Lit's own queue does
    // not.
    m.SetRenderQueue(2503);
    m.SetShader(Shader::Find("Lit"));
    EXPECT_EQ(m.GetRenderQueue(), 2503);
    EXPECT_TRUE(m.IsTransparentQueue());
    // Removes the override, so the queue comes from Lit again.
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.GetRenderQueue(), RenderQueue::Geometry);
}

TEST(Material, SwitchingShaderKeepsValues)
{
    Material m("Standard");
    // "Standard" is an alias, and GetName gives the name of the shader it leads to.
    EXPECT_EQ(m.GetShader()->GetName(), "Lit");
    auto texture = Texture2D::Solid(2, 2, Color::Red());
    m.SetColor(Color(0.2f, 0.4f, 0.6f));
    m.SetMainTexture(texture);
    m.SetTexture("_BumpMap", Texture2D::FlatNormalMap(2));
    // The alias has to exist before SetShader looks the name up.
    ASSERT_TRUE(Shader::AddAlias("Test/Diffuse (Stipple Transparency)", "Stipple"));
    ASSERT_TRUE(m.SetShader("Test/Diffuse (Stipple Transparency)"));
    m.SetFloat("_Transparency", 0.f);
    EXPECT_EQ(m.GetShader()->Kind(), ShaderKind::Stipple);
    EXPECT_EQ(m.GetColor(), Color(0.2f, 0.4f, 0.6f));
    // Compares pointers: the same texture object is still set, not a copy with equal pixels.
    EXPECT_EQ(m.GetMainTexture(), texture);

    // A copy is its own material sharing the textures.
    Material copy(m);
    EXPECT_NE(copy.Id(), m.Id());
    // Changing the copy must leave the original's colour alone, while both go on sharing one
    // texture.
    copy.SetColor(Color::Black());
    EXPECT_EQ(m.GetColor(), Color(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(copy.GetMainTexture(), texture);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Transparency"), 0.f);

    // The look (main texture and bump map) copied onto another material.
    Material other("Lit");
    other.CopyPropertiesFrom(m);
    EXPECT_EQ(other.GetTexture("_BumpMap"), m.GetTexture("_BumpMap"));
}

TEST(Material, UnknownShaderNamesWarnAndKeepWorking)
{
    // Has to exist before the material is constructed, as the constructor already logs the
    // warning.
    Anvil::Test::LogCapture log;
    Material m("Nope/Missing");
    // An unknown name leaves the material with the default shader, so GetShader does not return
    // null here.
    EXPECT_EQ(m.GetShader(), Shader::Default());
    EXPECT_TRUE(log.Contains("unknown shader 'Nope/Missing'"));
    EXPECT_FALSE(m.SetShader("Still/Missing"));
    EXPECT_EQ(m.GetShader(), Shader::Default());
    // An alias whose target is unknown is refused, so it cannot lead to nothing.
    EXPECT_FALSE(Shader::AddAlias("X", "Missing"));
}

TEST(Material, SameLookComparesEverythingButTheIgnoredProperty)
{
    const auto wood = Texture2D::Solid(2, 2, Color::White());
    Material a("Lit");
    a.SetColor(Color::Red());
    a.SetFloat("_Glossiness", 0.3f);
    a.SetMainTexture(wood);
    Material b("Lit");
    b.SetMainTexture(wood); // set in another order, another colour
    b.SetFloat("_Glossiness", 0.3f);
    b.SetColor(Color::Blue());
    EXPECT_TRUE(a.SameLook(b, "_Color"));
    EXPECT_TRUE(b.SameLook(a, "_Color"));
    // With no property ignored, red against blue is a difference.
    EXPECT_FALSE(a.SameLook(b));

    struct Change
    {
        const char* what;
        void (*apply)(Material&);
    };
    // The changes are tried one at a time. The new texture has the same white pixels as the old
    // one and must still count as different, since textures compare by identity.
    for (const Change& change :
         {
             Change{"a float", [](Material& m) { m.SetFloat("_Glossiness", 0.5f); }},
             Change{"a property only one has", [](Material& m) { m.SetColor("_Emission", Color::Black()); }},
             Change{"the texture",
                    [](Material& m) { m.SetMainTexture(Texture2D::Solid(2, 2, Color::White())); }},
             Change{"the tiling",
                    [](Material& m) {
                        m.SetTextureScale("_MainTex", {2, 2});
                    }},
             Change{"the queue", [](Material& m) { m.SetRenderQueue(3000); }},
             Change{"the shader", [](Material& m) { m.SetShader("Unlit"); }},
             Change{"a keyword", [](Material& m) { m.EnableKeyword("GRAIN"); }},
         })
    {
        // A fresh copy of b, so that earlier changes do not add up and hide a comparison that
        // fails to notice one of them.
        Material c = b;
        change.apply(c);
        EXPECT_FALSE(a.SameLook(c, "_Color")) << change.what;
        // Asked both ways round, because a property that only one material has is easily missed
        // when walking through the other's values.
        EXPECT_FALSE(c.SameLook(a, "_Color")) << change.what;
    }
}

TEST(Material, KeywordsAreKeptOnceEachAndCopied)
{
    Material m("Unlit");
    m.EnableKeyword("GRAIN");
    m.EnableKeyword("GRAIN");
    m.SetKeyword("VIGNETTE", true);
    EXPECT_TRUE(m.IsKeywordEnabled("GRAIN"));
    Material copy(m);
    EXPECT_TRUE(copy.IsKeywordEnabled("VIGNETTE"));
    Material other("Unlit");
    other.EnableKeyword("VIGNETTE");
    other.EnableKeyword("GRAIN");
    EXPECT_TRUE(m.SameKeywords(other)); // in any order
    // One call is enough although GRAIN was enabled twice, because a keyword is stored once and
    // not counted.
    m.DisableKeyword("GRAIN");
    EXPECT_FALSE(m.IsKeywordEnabled("GRAIN"));
    EXPECT_FALSE(m.SameKeywords(other));
}

TEST(Material, TextureTilingAndOffset)
{
    Material m;
    // x and y hold the tiling, z and w the offset; an unset texture repeats once and is not
    // shifted.
    EXPECT_EQ(m.GetTextureST("_MainTex"), Vector4(1, 1, 0, 0));
    m.SetTextureScale("_MainTex", {2, 3});
    // Setting the offset must leave the tiling half of the vector as it was.
    m.SetTextureOffset("_MainTex", {0.5f, 0.25f});
    EXPECT_EQ(m.GetTextureST("_MainTex"), Vector4(2, 3, 0.5f, 0.25f));
}
} // namespace
} // namespace Anvil
