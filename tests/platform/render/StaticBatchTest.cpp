/*
 * Checks that StaticBatch merges the box and ball renderers under its object into fewer meshes
 * without changing what is seen. The fixture builds a moved and turned parent called the set, and
 * Prop hangs boxes under it. A test adds StaticBatch last and runs a frame, because the merging
 * happens in Start. It then compares the backend's draw statistics, the batch's own counts and the
 * merged meshes that Batches finds. Source renderers that were merged are disabled, while those
 * left out stay enabled.
 */
#include "platform/render/StaticBatch.h"
#include "platform/render/NullBackend.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"

#include "tests/platform/render/RenderSceneFixture.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
class StaticBatchScene : public Test::RenderSceneFixture
{
  protected:
    void SetUp() override
    {
        RenderSceneFixture::SetUp();
        RenderBackend::SetActive(&backend);
        MakeCamera("Camera", ~0u).GetTransform().SetPosition({0, 0, -40}); // sees the whole set
        set = &GameObject::Create("Set");
        // The offset and the turn make a wrong change of space visible: with the set at the
        // origin, local and world coordinates would agree.
        set->GetTransform().SetPosition({5, 0, 0});
        set->GetTransform().SetEulerAngles({0, 90, 0});
    }
    // A unit box under the set with a lit material of its own colour.
    MeshRenderer& Prop(const char* aName, Vector3 aLocal, Color aColor, float aGloss = 0.3f)
    {
        GameObject& go = GameObject::Create(aName, set->GetTransform());
        go.GetTransform().SetLocalPosition(aLocal);
        PrimitiveDesc box;
        go.AddComponent<MeshFilter>().SetPrimitive(box);
        auto& r = go.AddComponent<MeshRenderer>();
        // Every prop gets a material object of its own, so props can merge only if materials are
        // compared by their values and not by pointer.
        auto material = std::make_shared<Material>("Lit");
        material->SetColor(aColor);
        material->SetFloat("_Glossiness", aGloss);
        r.SetSharedMaterial(material);
        return r;
    }
    // Merged renderers are recognised by the name "Batch" of their objects. The list is gathered
    // anew on each call, so call it after the frame that merges.
    std::vector<MeshRenderer*> Batches() const
    {
        std::vector<MeshRenderer*> out;
        for (MeshRenderer* r : set->GetComponentsInChildren<MeshRenderer>())
            if (r->GetGameObject().GetName() == "Batch") out.push_back(r);
        return out;
    }

    NullBackend backend;
    GameObject* set = nullptr;
};

TEST_F(StaticBatchScene, PropsOfOneLookDrawAsOneMeshWithTheirColoursInTheVertices)
{
    const Color colours[] = {Color::Red(), Color::Green(), Color(0.2f, 0.4f, 0.6f, 1.f)};
    std::vector<MeshRenderer*> props;
    for (int i = 0; i < 9; ++i)
        props.push_back(&Prop("Box", {float(i), 0, 0}, colours[i % 3]));
    RunFrames(1);
    // The frame without batching is the yardstick: merging must lower the draw calls and keep the
    // triangle count.
    const std::size_t before = backend.Stats().triangles;
    ASSERT_EQ(backend.Stats().drawCalls, 9);

    auto& batch = set->AddComponent<StaticBatch>();
    // The counters add up, so they are cleared to make the next figures cover just the merged
    // frame.
    backend.ResetStats();
    RunFrames(1); // Start merges
    EXPECT_EQ(batch.SourceCount(), 9);
    EXPECT_EQ(batch.BatchCount(), 1);
    EXPECT_EQ(backend.Stats().drawCalls, 1);
    EXPECT_EQ(backend.Stats().triangles, before);
    for (MeshRenderer* p : props)
        EXPECT_FALSE(p->IsEnabled());

    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    // The colours now lie in the vertices, so the shared material is white and adds no tint of its
    // own.
    EXPECT_EQ(batches[0]->GetSharedMaterial()->GetColor(), Color::White());
    const Mesh& mesh = *batches[0]->GetRenderMesh();
    ASSERT_EQ(mesh.GetColors().size(), mesh.VertexCount());
    // The fourth box's vertices: its colour, and its place in the world once the set's transform applies.
    const std::size_t perBox = props[0]->GetRenderMesh()->VertexCount();
    // Boxes follow each other in the order they were made, with perBox vertices each. Box 3 starts
    // at 3 * perBox and has colour 3 % 3 = 0, and box 4 has colour 1.
    EXPECT_EQ(mesh.GetColors()[3 * perBox], colours[0]);
    EXPECT_EQ(mesh.GetColors()[4 * perBox], colours[1]);
    // In the world the batch covers what its sources covered (the set is moved and turned).
    Bounds covered = props[0]->GetBounds();
    for (MeshRenderer* p : props)
        covered.Encapsulate(p->GetBounds());
    const Bounds world = batches[0]->GetBounds();
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_NEAR(world.Min()[axis], covered.Min()[axis], 1e-4f) << axis;
        EXPECT_NEAR(world.Max()[axis], covered.Max()[axis], 1e-4f) << axis;
    }
}

TEST_F(StaticBatchScene, OnlyLikeLooksMergeAndWhatCannotMergeDrawsAsBefore)
{
    // A1 and A2 differ in colour alone, which does not keep them apart. The glossy pair has
    // another _Glossiness and forms a second batch, and Alone shares its 0.6 with no other prop,
    // so there is nothing to merge it with.
    Prop("A1", {0, 0, 0}, Color::Red());
    Prop("A2", {1, 0, 0}, Color::Blue());
    Prop("Glossy1", {2, 0, 0}, Color::Red(), 0.9f);
    Prop("Glossy2", {3, 0, 0}, Color::Red(), 0.9f);
    Prop("Alone", {4, 0, 0}, Color::Red(), 0.6f);
    auto& glass = Prop("Glass", {5, 0, 0}, Color::White());
    glass.GetMaterial()->SetRenderQueue(3000);
    auto& onTools = Prop("OtherLayer", {6, 0, 0}, Color::Red());
    onTools.GetGameObject().SetLayer(8);
    auto& twoSlots = Prop("TwoSlots", {7, 0, 0}, Color::Red());
    // Both slots hold the same material, and its values are those of A1, so the second slot is
    // what keeps this prop out.
    twoSlots.SetSharedMaterials({twoSlots.GetSharedMaterial(), twoSlots.GetSharedMaterial()});
    auto& hidden = Prop("Hidden", {8, 0, 0}, Color::Red());
    hidden.GetGameObject().SetActive(false);
    GameObject& skinned = GameObject::Create("Skinned", set->GetTransform());
    skinned.AddComponent<SkinnedMeshRenderer>();

    auto& batch = set->AddComponent<StaticBatch>();
    RunFrames(1);
    EXPECT_EQ(batch.BatchCount(), 2); // the As and the glossy pair
    EXPECT_EQ(batch.SourceCount(), 4);
    for (MeshRenderer* stays : {&glass, &onTools, &twoSlots})
        EXPECT_TRUE(stays->IsEnabled()) << stays->GetGameObject().GetName();
    EXPECT_TRUE(set->GetTransform().Find("Alone")->GetGameObject().GetComponent<MeshRenderer>()->IsEnabled());
    // The inactive object is passed over, and the enabled flag of its renderer is left as it was.
    EXPECT_TRUE(hidden.IsEnabled());
}

TEST_F(StaticBatchScene, MirroredPropsKeepTheirFacesOutward)
{
    Prop("A", {0, 0, 0}, Color::Red());
    // A negative scale on one axis reverses the winding of the triangles. The merge has to turn
    // their index order round, or this box would show its inner faces.
    Prop("B", {2, 0, 0}, Color::Red()).GetTransform().SetLocalScale({-1, 1, 1});
    set->AddComponent<StaticBatch>();
    RunFrames(1);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    const Mesh& mesh = *batches[0]->GetRenderMesh();
    const auto& v = mesh.GetVertices();
    const auto& n = mesh.GetNormals();
    const auto& t = mesh.GetTriangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    {
        // The cross product of two edges gives the side the winding faces. It must agree with the
        // stored normal, so the dot product is positive for a box seen from outside.
        const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        EXPECT_GT(glm::dot(face, n[t[i]]), 0.f) << "triangle " << i / 3;
    }
}

TEST_F(StaticBatchScene, LargeGroupsAreSplitAtTheVertexLimit)
{
    // One ball has 201 * 121 = 24321 vertices. Two make 48642 and three would make 72963, so four
    // balls end up as two batches of two.
    for (int i = 0; i < 4; ++i)
    {
        GameObject& go = GameObject::Create("Ball", set->GetTransform());
        PrimitiveDesc ball;
        ball.primitive = "sphere";
        ball.segments = 200;
        ball.rings = 120; // 201 x 121 vertices: two balls fit under the limit, three do not
        go.AddComponent<MeshFilter>().SetPrimitive(ball);
        go.AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>("Lit"));
    }
    auto& batch = set->AddComponent<StaticBatch>();
    RunFrames(1);
    EXPECT_EQ(batch.SourceCount(), 4);
    EXPECT_EQ(batch.BatchCount(), 2);
    for (MeshRenderer* r : Batches())
        EXPECT_LE(r->GetRenderMesh()->VertexCount(), StaticBatch::MaxVertices);
}
} // namespace
} // namespace Anvil
