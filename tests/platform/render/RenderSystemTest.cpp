/*
 * Runs whole frames against a backend that draws nothing but counts, and compares those counts
 * with what the scene should submit. Each test builds objects and cameras through the shared
 * fixture, runs frames, then reads the backend's totals. Other tests cover when a renderer gets
 * its own material, and how components are built through type information as designer data does.
 * Totals add up over frames, so a test that wants a single frame's figures resets them first.
 */
#include "platform/render/RenderSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"

#include "tests/platform/render/RenderSceneFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
class RenderScene : public Test::RenderSceneFixture
{
  protected:
    // The base set-up installs the render system before the types are registered and the backend
    // goes in. The base tear-down clears the active backend again while this object still exists.
    void SetUp() override
    {
        RenderSceneFixture::SetUp();
        RegisterRenderTypes();
        RenderBackend::SetActive(&backend);
    }
    // Held by the fixture, since the render system is given just its address.
    NullBackend backend;
};

TEST_F(RenderScene, EveryCameraDrawsItsLayersInDepthOrder)
{
    MakeBox("Piece", {0, 0, 0}, 0);
    MakeBox("Tool", {1, 0, 0}, 8);
    auto& hidden = MakeBox("Hidden", {-1, 0, 0}, 0);
    hidden.GetGameObject().SetActive(false);
    // The masks split the layers: this camera sees everything but layer 8, the next one layer 8
    // alone. Each box is therefore drawn once, giving 2 draws and 2 × 12 = 24 triangles.
    MakeCamera("World", ~(1u << 8));
    MakeCamera("Tools", 1u << 8).SetDepth(1);
    RunFrames(1);
    EXPECT_EQ(RenderSystem::LastItemCount(), 2u);
    EXPECT_EQ(backend.Stats().views, 2);
    EXPECT_EQ(backend.Stats().drawCalls, 2);
    EXPECT_EQ(backend.Stats().triangles, 24u);

    hidden.GetGameObject().SetActive(true);
    backend.ResetStats();
    RunFrames(1);
    // Two boxes for the first camera and one for the second.
    EXPECT_EQ(backend.Stats().drawCalls, 3);
    Object::Destroy(&hidden.GetGameObject());
    backend.ResetStats();
    RunFrames(1);
    EXPECT_EQ(backend.Stats().drawCalls, 2);
}

TEST_F(RenderScene, ParticlesAndCollectorsJoinEachCamerasList)
{
    MakeCamera("World", ~0u);
    GameObject& fx = GameObject::Create("Glow");
    auto& particles = fx.AddComponent<ParticleSystem>();
    // No steady emission, so the five particles emitted by hand are the whole effect.
    particles.SetRateOverTime(0.f);
    particles.Emit(5);
    int collected = 0;
    // Both hooks capture locals of this test by reference, so they must be removed before it ends.
    const auto hook = RenderSystem::AddCameraCollector([&](const Camera&, DrawList&) { ++collected; });
    int overlays = 0;
    const auto overlay = RenderSystem::AddOverlayPass(
        [&](RenderBackend& aBackend)
        {
            EXPECT_EQ(&aBackend, &backend);
            ++overlays;
        });
    RunFrames(2);
    // One camera over two frames. A second camera would double this count, as the collector runs
    // per camera.
    EXPECT_EQ(collected, 2);
    EXPECT_EQ(overlays, 2);
    EXPECT_EQ(backend.Stats().drawCalls, 2); // the particle mesh, once a frame
    RenderSystem::RemoveHook(hook);
    RenderSystem::RemoveHook(overlay);
    RunFrames(1);
    // Still 2 after a third frame, which shows that the removed hook no longer runs.
    EXPECT_EQ(collected, 2);
}

TEST_F(RenderScene, GetMaterialMakesAnOwnCopyOnce)
{
    auto& a = MakeBox("A", {0, 0, 0});
    auto& b = MakeBox("B", {1, 0, 0});
    auto shared = std::make_shared<Material>("Lit");
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    Material* own = a.GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    // A second call must return the same copy; a fresh one each time would lose the edits made
    // through the first.
    EXPECT_EQ(a.GetMaterial(), own);
    own->SetColor(Color::Red()); // an indicator colour on one renderer only
    EXPECT_EQ(b.GetSharedMaterial()->GetColor(), Color::White());
    // The copy has taken the shared one's place on this renderer, while B still points at the
    // original.
    EXPECT_EQ(a.GetSharedMaterial().get(), own);
    b.GetSharedMaterial()->SetColor(Color::Blue()); // shared edits reach every user of it
    EXPECT_EQ(shared->GetColor(), Color::Blue());
}

TEST_F(RenderScene, FigureMaterialsAreFoundThroughSkinnedRenderers)
{
    GameObject& figure = GameObject::Create("Customer");
    for (const char* part : {"Head", "Torso"})
    {
        GameObject& go = GameObject::Create(part, figure.GetTransform());
        auto& r = go.AddComponent<SkinnedMeshRenderer>();
        PrimitiveDesc d;
        d.primitive = "capsule";
        r.SetSharedMesh(Primitives::Build(d));
        r.SetSharedMaterials({std::make_shared<Material>("Lit"), std::make_shared<Material>("Lit")});
    }
    // What a fade does: switch every material to the stipple shader and hide it.
    std::vector<Material*> materials;
    for (auto* r : figure.GetComponentsInChildren<SkinnedMeshRenderer>())
        for (Material* m : r->GetMaterials())
            materials.push_back(m);
    // Two parts with two materials each.
    ASSERT_EQ(materials.size(), 4u);
    for (Material* m : materials)
    {
        m->SetShader(Shader::Find("Stipple"));
        m->SetFloat("_Transparency", 0.f);
    }
    MakeCamera("World", ~0u);
    RunFrames(1);
    // A transparency of 0 does not take the parts out of the list: each material is still one
    // draw.
    EXPECT_EQ(backend.Stats().drawCalls, 4);
    EXPECT_FLOAT_EQ(
        figure.GetComponentInChildren<SkinnedMeshRenderer>()->GetSharedMaterial()->GetFloat("_Transparency"),
        0.f);
}

TEST_F(RenderScene, DesignerDataCreatesComponentsByName)
{
    GameObject& go = GameObject::Create("Board");
    const TypeInfo* filterType = TypeRegistry::Find("MeshFilter");
    const TypeInfo* rendererType = TypeRegistry::Find("MeshRenderer");
    ASSERT_NE(filterType, nullptr);
    ASSERT_NE(rendererType, nullptr);
    void* filter = filterType->addComponent(&go);
    // FindField fills this with the object that holds the field, and access needs that address to
    // reach the value.
    void* owner = nullptr;
    const FieldInfo* mesh = filterType->FindField("mesh", filter, &owner);
    ASSERT_NE(mesh, nullptr);
    // The pointer comes back untyped, so the cast must name the field's real type; nothing would
    // catch a mismatch.
    auto* desc = static_cast<PrimitiveDesc*>(mesh->access(owner));
    desc->primitive = "box";
    desc->size = {1, 2, 3};
    void* renderer = rendererType->addComponent(&go);
    const FieldInfo* materials = rendererType->FindField("materials", renderer, &owner);
    ASSERT_NE(materials, nullptr);
    auto* list = static_cast<std::vector<MaterialDesc>*>(materials->access(owner));
    list->push_back({});
    list->back().shader = "Stipple";
    list->back().transparency = 0.5f;
    // Built when the renderer wakes, as after loading.
    auto* r = go.GetComponent<MeshRenderer>();
    // Called by hand because no frame runs in this test, and the mesh and materials are made from
    // their descriptions at this point.
    r->Awake();
    ASSERT_NE(r->GetRenderMesh(), nullptr);
    EXPECT_EQ(r->GetRenderMesh()->GetBounds().Size(), Vector3(1, 2, 3));
    ASSERT_EQ(r->MaterialCount(), 1);
    EXPECT_EQ(r->GetSharedMaterial()->GetShader()->Kind(), ShaderKind::Stipple);
    EXPECT_FLOAT_EQ(r->GetSharedMaterial()->GetFloat("_Transparency"), 0.5f);

    for (const char* name : {"Camera", "Light", "SkinnedMeshRenderer", "ParticleSystem", "Animator"})
    {
        const TypeInfo* t = TypeRegistry::Find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->isComponent) << name;
    }
    // No object is passed, so this only asks whether the type has such a field.
    EXPECT_NE(TypeRegistry::Find("Camera")->FindField("fieldOfView"), nullptr);
}

TEST_F(RenderScene, UnknownPrimitiveIsReportedOnceAndDrawsNothing)
{
    Anvil::Test::LogCapture log;
    auto& r = MakeBox("Odd", {0, 0, 0});
    PrimitiveDesc d;
    d.primitive = "teapot";
    r.GetGameObject().GetComponent<MeshFilter>()->SetPrimitive(d);
    MakeCamera("World", ~0u);
    // Several frames, to show that the warning is not repeated each time the missing mesh is met.
    RunFrames(3);
    EXPECT_EQ(log.Count(Severity::Warning, "unknown primitive 'teapot'"), 1);
    EXPECT_EQ(backend.Stats().drawCalls, 0);
}

} // namespace
} // namespace Anvil
