/*
 * Builds a figure with skinned and plain parts, wakes it, and checks that the fade controller
 * moved the skinned parts' materials to the stipple shader at zero transparency while the plain
 * mesh kept its own shader.
 */
#include "tests/tools/effects/EffectsFixture.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

namespace Kiln
{
namespace
{
using namespace Anvil;

using ModelFadeControllerTest = Test::EffectsFixture;

TEST_F(ModelFadeControllerTest, SkinnedPartsSwitchToTheStippleShaderFullyHidden)
{
    GameObject& figure = GameObject::Create("Customer", scene);
    // The figure stays off while its parts and materials are put together, so the controller,
    // added last, wakes with all of them already in place.
    figure.SetActive(false);
    GameObject& body = GameObject::Create("Body", figure.GetTransform());
    auto& skinned = body.AddComponent<SkinnedMeshRenderer>();
    skinned.SetSharedMaterials({std::make_shared<Material>("Lit"), std::make_shared<Material>("Unlit")});
    GameObject& hidden = GameObject::Create("Scarf", figure.GetTransform());
    // Switched off on its own account, the scarf stays hidden even once the figure is active; a
    // search that skipped inactive children would miss it.
    hidden.SetActive(false);
    auto& later = hidden.AddComponent<SkinnedMeshRenderer>();
    later.SetSharedMaterial(std::make_shared<Material>("Lit"));
    GameObject& prop = GameObject::Create("Hat", figure.GetTransform());
    auto& plain = prop.AddComponent<MeshRenderer>();
    plain.SetSharedMaterial(std::make_shared<Material>("Lit"));
    figure.AddComponent<ModelFadeController>();
    figure.SetActive(true);

    for (Material* m : skinned.GetMaterials())
    {
        EXPECT_EQ(m->GetShader(), Shader::Find("Stipple"));
        EXPECT_EQ(m->GetShader(), Shader::Find(ModelFadeController::FadeShader));
        EXPECT_FLOAT_EQ(m->GetFloat("_Transparency"), 0.f);
    }
    EXPECT_EQ(later.GetMaterial()->GetShader(), Shader::Find("Stipple")) << "a part hidden at wake";
    // Only skinned parts are prepared.
    EXPECT_EQ(plain.GetMaterial()->GetShader()->GetName(), "Lit");
}
} // namespace
} // namespace Kiln
