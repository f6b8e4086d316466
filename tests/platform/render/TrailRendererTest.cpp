/*
 * Checks how TrailRenderer records the path of a moving object, lets its points age, turns them
 * into a ribbon mesh and bakes that mesh into an object that stays behind. Most tests move the
 * object with Draw, which runs a frame after each step, and then look at two things: the stored
 * points and the positions that are drawn. While the trail emits, the drawn line has one more
 * position than there are points when the object has moved on from the last of them. Ribbons that
 * face the viewer need a camera, while those aligned to the object do not. The last test builds a
 * trail from designer data.
 */
#include "platform/render/TrailRenderer.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"

#include "tests/platform/render/RenderSceneFixture.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
class Trails : public Test::RenderSceneFixture
{
  protected:
    void SetUp() override
    {
        RenderSceneFixture::SetUp();
        // Makes the render component types known by name, which the template test needs to create
        // a TrailRenderer from text.
        RegisterRenderTypes();
        RenderBackend::SetActive(&backend);
        GameObject& pencil = GameObject::Create("Pencil");
        trail = &pencil.AddComponent<TrailRenderer>();
        trail->SetMinVertexDistance(0.1f);
        // Long enough that no point dies of age during a test, unless the test sets a shorter
        // time.
        trail->SetTime(100.f);
    }
    // Moves the pencil by aStep each frame for aFrames frames.
    void Draw(const Vector3& aStep, int aFrames)
    {
        for (int i = 0; i < aFrames; ++i)
        {
            Transform& t = trail->GetTransform();
            // The object moves before the frame runs, so the trail sees the new position in that
            // same frame.
            t.SetPosition(t.GetPosition() + aStep);
            RunFrames(1);
        }
    }
    NullBackend backend;
    TrailRenderer* trail = nullptr;
};

TEST_F(Trails, PointsAreLaidAtTheMinimumDistanceAndTheNewestVertexRidesOnTheObject)
{
    RunFrames(1);
    ASSERT_EQ(trail->Points().size(), 1u);
    Draw({0.04f, 0, 0}, 10); // 0.4 along: a point at every third frame (0.12), 0.24, 0.36
    // The starting point counts too, so the points lie at 0, 0.12, 0.24 and 0.36.
    EXPECT_EQ(trail->Points().size(), 4u);
    for (std::size_t i = 1; i < trail->Points().size(); ++i)
        EXPECT_GE(glm::length(trail->Points()[i].position - trail->Points()[i - 1].position), 0.1f - 1e-5f);
    // The four points plus the live end that rides on the object. Positions run from oldest to
    // newest, so index 4 is the object's own place at 0.4.
    EXPECT_EQ(trail->PositionCount(), 5);
    EXPECT_FLOAT_EQ(trail->GetPosition(4).x, 0.4f);
    // Standing still adds nothing.
    RunFrames(5);
    EXPECT_EQ(trail->Points().size(), 4u);
}

TEST_F(Trails, PointsLiveTheirTimeAndACappedTrailDropsTheOldest)
{
    trail->SetTime(0.5f);
    Draw({0.2f, 0, 0}, 30); // half a second of points at every frame
    // Each step of 0.2 exceeds the minimum distance, so every frame lays a point and half a second
    // holds 30. One more or less is allowed for the point whose age is just at the limit.
    EXPECT_NEAR(double(trail->Points().size()), 30.0, 1.0);
    // The object stands still from here on. After 0.4 seconds only points from the last 0.1 second
    // of drawing are young enough, about 6.
    RunFor(0.4);
    EXPECT_LT(trail->Points().size(), 10u);
    RunFor(0.2);
    // Only the spot where the still object stands is left: nothing to draw.
    ASSERT_EQ(trail->Points().size(), 1u);
    EXPECT_EQ(trail->Points()[0].position, trail->GetTransform().GetPosition());
    EXPECT_EQ(trail->PositionCount(), 1);

    trail->SetTime(100.f);
    trail->SetMaxPoints(5);
    Draw({0.2f, 0, 0}, 12);
    // Twelve steps lay more points than the cap allows. The newest five remain, so the last one is
    // still at the object.
    ASSERT_EQ(trail->Points().size(), 5u);
    EXPECT_FLOAT_EQ(trail->Points().back().position.x, trail->GetTransform().GetPosition().x);
}

TEST_F(Trails, AgesStayExactOnATrailThatLivesForDays)
{
    trail->SetTime(0.5f);
    // Around 1e7 neighbouring floats are 1 apart, so adding 1 / 60 to such a clock would change
    // nothing and points laid after it would not age.
    trail->Advance(1e7f); // a float clock this far on no longer moves by a frame's time
    // The trail is advanced by hand for 60 steps, one second in all. With a lifetime of half a
    // second, the points of the last 30 steps remain.
    for (int i = 0; i < 60; ++i)
    {
        trail->GetTransform().SetPosition({0.2f * float(i + 1), 0, 0});
        trail->Advance(1.f / 60.f);
    }
    EXPECT_NEAR(double(trail->Points().size()), 30.0, 1.0);
}

TEST_F(Trails, StoppingEmissionEndsTheLineWhereTheObjectStoodAndLaysNoMore)
{
    RunFrames(1);
    Draw({0.05f, 0, 0}, 5); // 0.25 along: points at 0, 0.1, 0.2
    // Stopping adds a closing point at 0.25, though it is just 0.05 from the one before. Without
    // it the line would shrink back to 0.2 when the live end goes away.
    trail->SetEmitting(false);
    ASSERT_EQ(trail->Points().size(), 4u);
    EXPECT_FLOAT_EQ(trail->Points().back().position.x, 0.25f);
    // With emission off there is no live end, so positions and points are equal in number.
    EXPECT_EQ(trail->PositionCount(), 4);
    Draw({0.05f, 0, 0}, 10);
    EXPECT_EQ(trail->Points().size(), 4u);
    trail->Clear();
    EXPECT_TRUE(trail->Points().empty());
    trail->SetEmitting(true);
    RunFrames(1);
    ASSERT_EQ(trail->Points().size(), 1u);
    // Fifteen steps of 0.05 have brought the object to 0.75. The new line starts there and is not
    // joined to the cleared one.
    EXPECT_FLOAT_EQ(trail->Points()[0].position.x, 0.75f);
}

TEST_F(Trails, TheRibbonFacesTheCameraWithItsWidthAndColoursAlongItsLength)
{
    MakeCamera("Main", ~0u);
    trail->SetWidthMultiplier(0.2f);
    // The curve runs from the newest end to the oldest, so the widths are 0.2 * 1 = 0.2 at the
    // object and 0.2 * 0.5 = 0.1 at the tail.
    trail->SetWidthCurve(Curve::Linear(1.f, 0.5f));
    trail->SetColorGradient(Gradient::Linear(Color(1, 0, 0, 1), Color(0, 0, 1, 0)));
    RunFrames(1);
    Draw({0, 0.1f, 0}, 10); // straight up the screen
    const Mesh& mesh = trail->GetMesh();
    const int count = trail->PositionCount();
    // Each position gives two vertices, one per edge, and each gap between positions gives two
    // triangles: 5 positions would make 10 vertices and 8 triangles.
    ASSERT_EQ(mesh.VertexCount(), std::size_t(count) * 2);
    ASSERT_EQ(mesh.TriangleCount(), std::size_t(count - 1) * 2);
    const auto& v = mesh.GetVertices();
    const auto& c = mesh.GetColors();
    // Newest end (at the object) full width and the gradient's start; oldest end half width, faded out.
    const std::size_t head = std::size_t(count - 1) * 2;
    EXPECT_NEAR(glm::length(v[head + 1] - v[head]), 0.2f, 1e-4f);
    EXPECT_NEAR(glm::length(v[1] - v[0]), 0.1f, 1e-4f);
    EXPECT_NEAR(v[head].y, trail->GetTransform().GetPosition().y, 1e-4f);
    EXPECT_NEAR(c[head].r, 1.f, 1e-4f);
    EXPECT_NEAR(c[0].b, 1.f, 1e-4f);
    EXPECT_NEAR(c[0].a, 0.f, 1e-4f);
    // Every triangle is wound towards the camera at (0, 0, -10).
    const auto& t = mesh.GetTriangles();
    for (std::size_t i = 0; i < t.size(); i += 3)
    {
        const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // The face normal has to point to the same side as the line from the triangle to the
        // camera, or the ribbon would be seen from its back.
        EXPECT_GT(glm::dot(face, Vector3(0, 0, -10) - v[t[i]]), 0.f);
    }
    // The null backend was handed the ribbon to draw.
    backend.ResetStats();
    RunFrames(1);
    EXPECT_EQ(backend.Stats().triangles, mesh.TriangleCount());
}

TEST_F(Trails, ATransformZTrailLiesAcrossTheObjectsForwardAxis)
{
    trail->SetAlignment(TrailAlignment::TransformZ);
    // The quarter turn about x takes forward from (0, 0, 1) to (0, -1, 0). The ribbon lies across
    // that axis, so a path along x stays in the plane y = 0 and the normals point down.
    trail->GetTransform().SetRotation(Math::Euler(90.f, 0.f, 0.f)); // forward points down
    RunFrames(1);
    Draw({0.1f, 0, 0}, 5);
    Mesh mesh;
    // No camera is passed, because this alignment takes its direction from the object.
    trail->BakeMesh(mesh, nullptr);
    ASSERT_GT(mesh.VertexCount(), 0u);
    for (const Vector3& p : mesh.GetVertices())
        EXPECT_NEAR(p.y, 0.f, 1e-4f); // flat on the ground
    for (const Vector3& n : mesh.GetNormals())
        EXPECT_NEAR(n.y, -1.f, 1e-4f);
}

TEST_F(Trails, BakingLeavesALineThatStaysWhereItWasDrawnAndMovesWithItsParent)
{
    Camera& camera = MakeCamera("Main", ~0u);
    GameObject& piece = GameObject::Create("Piece");
    piece.GetTransform().SetPositionAndRotation({1, 0, 0}, Math::Euler(0.f, 30.f, 0.f));
    // The offset, the turn and the uneven scale of the parent all have to be undone in the baked
    // vertices, or the line would jump when it is attached.
    piece.GetTransform().SetLocalScale({2, 1, 1});
    RunFrames(1);
    Draw({0.1f, 0.05f, 0}, 10);
    Mesh ribbon;
    // Baked separately in world coordinates, as the measure for the line attached to the piece
    // below.
    trail->BakeMesh(ribbon, &camera);

    GameObject& baked = trail->Bake(&piece.GetTransform(), &camera);
    EXPECT_EQ(baked.GetName(), "Trail");
    EXPECT_EQ(baked.GetTransform().GetParent(), &piece.GetTransform());
    const MeshFilter* filter = baked.GetComponent<MeshFilter>();
    const MeshRenderer* renderer = baked.GetComponent<MeshRenderer>();
    ASSERT_TRUE(filter && renderer);
    EXPECT_EQ(renderer->GetSharedMaterial(), trail->GetSharedMaterial());
    const Mesh& mesh = *filter->GetSharedMesh();
    ASSERT_EQ(mesh.VertexCount(), ribbon.VertexCount());
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i)
    {
        // The baked vertices are local to their object. Taken through its transform, they must
        // land where the ribbon was.
        const Vector3 world = baked.GetTransform().TransformPoint(mesh.GetVertices()[i]);
        EXPECT_NEAR(glm::length(world - ribbon.GetVertices()[i]), 0.f, 1e-4f);
    }
    // The baked line travels with the piece; the trail itself is untouched until cleared.
    piece.GetTransform().SetPosition({1, 3, 0});
    // The piece went from y = 0 to y = 3, so the vertex has to be exactly that much higher than in
    // the ribbon.
    EXPECT_NEAR(baked.GetTransform().TransformPoint(mesh.GetVertices()[0]).y, ribbon.GetVertices()[0].y + 3.f,
                1e-4f);
    EXPECT_GT(trail->PositionCount(), 2);

    // With no parent the line is a root at the world origin, in world coordinates.
    GameObject& loose = trail->Bake(nullptr, &camera);
    EXPECT_EQ(loose.GetTransform().GetParent(), nullptr);
    EXPECT_EQ(loose.GetTransform().GetPosition(), Vector3(0.f));
    // Without a parent no change of space is needed, so the vertices can be compared for equality
    // and not just closeness.
    EXPECT_EQ(loose.GetComponent<MeshFilter>()->GetSharedMesh()->GetVertices(), ribbon.GetVertices());

    // Too short a trail bakes an empty line rather than nothing at all.
    trail->Clear();
    GameObject& empty = trail->Bake(&piece.GetTransform(), &camera);
    // The object and its mesh still exist, so a caller can use the returned reference without a
    // special case for a trail that has no line.
    EXPECT_EQ(empty.GetComponent<MeshFilter>()->GetSharedMesh()->VertexCount(), 0u);
}

TEST_F(Trails, DesignerDataSetsCurvesGradientAndMaterial)
{
    DataReport report;
    const auto tmpl = TemplateLoader::FromText(R"({"name": "Saw", "components": [{"type": "TrailRenderer",
        "time": 2, "minVertexDistance": 0.02, "widthMultiplier": 0.05, "alignment": "TransformZ",
        "widthCurve": {"keys": [[0, 1], [1, 0.2]]},
        "colorGradient": {"keys": [{"time": 0, "color": "#ff0000"}, {"time": 1, "color": "#ff000000"}]},
        "material": {"shader": "UnlitTransparent", "color": "#303030"}}]})",
                                               "Tools/Saw.json", report);
    // Checked before the template is dereferenced, with the loader's first complaint as the
    // message.
    ASSERT_TRUE(tmpl) << report.FirstError();
    GameObject* saw = Instantiate(*tmpl);
    ASSERT_NE(saw, nullptr);
    const TrailRenderer* t = saw->GetComponent<TrailRenderer>();
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->GetTime(), 2.f);
    EXPECT_EQ(t->GetAlignment(), TrailAlignment::TransformZ);
    // Halfway between the keys 1 and 0.2 the curve gives (1 + 0.2) / 2 = 0.6.
    EXPECT_FLOAT_EQ(t->GetWidthCurve().Evaluate(0.5f), 0.6f);
    // The second colour has eight digits, and the last two are its alpha, here 0, so the trail
    // fades out.
    EXPECT_FLOAT_EQ(t->GetColorGradient().Evaluate(1.f).a, 0.f);
    EXPECT_EQ(t->GetSharedMaterial()->GetShader()->GetName(), "UnlitTransparent");
    // The data names just the shader, and the blending comes with it.
    EXPECT_TRUE(t->GetSharedMaterial()->GetShader()->Blend() == BlendMode::AlphaBlend);
}
} // namespace
} // namespace Anvil
