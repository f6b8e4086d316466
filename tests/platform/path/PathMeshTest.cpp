/*
 * Tests the meshes laid along a sampled path, flat or solid roads and tubes, and the component
 * that keeps such a mesh up to date. The geometry tests call the PathMesh builders directly and
 * compare vertices, normals and counts with the path they came from. The component tests edit a
 * PathCreator and watch its PathMeshCreator refill the mesh through the update event. Vertices are
 * expected in the space of the object that shows the mesh, not in world space.
 */
#include "platform/path/PathMesh.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathCreator.h"
#include "platform/path/PathMeshCreator.h"
#include "platform/path/VertexPath.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"

#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Anvil
{
namespace
{
// A shallow arch in the ground plane. Since y is 0 throughout, any height in a mesh built from it
// comes from the mesh settings.
const BezierPath kBend(std::vector<Vector3>{{0, 0, 0}, {2, 0, 1}, {4, 0, 0}});

// Every triangle winds counter-clockwise round the normals of its corners (faces point outwards).
void ExpectOutwardWinding(const Mesh& aMesh)
{
    const auto& v = aMesh.GetVertices();
    const auto& n = aMesh.GetNormals();
    const auto& t = aMesh.GetTriangles();
    // Normals are looked up with vertex indices below, so the sizes must match first. A failure
    // here leaves only this helper, not the calling test.
    ASSERT_EQ(n.size(), v.size());
    int wrong = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    {
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise. A positive dot product with the summed corner normals means that side
        // is the outer one.
        const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // A triangle without area has no facing to judge.
        if (glm::length(face) < 1e-9f) continue;
        if (glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0.f) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    std::string why;
    EXPECT_TRUE(aMesh.Validate(&why)) << why;
}

TEST(PathMesh, AFlatRoadLiesAcrossThePathFacingUp)
{
    const VertexPath path(kBend);
    PathMeshSettings road;
    road.width = 0.6f;
    Mesh mesh;
    PathMesh::BuildRoad(path, road, Matrix4(1.f), mesh);
    // With the thickness left at its default the road is a single sheet: a left and a right vertex
    // per path point, at 2i and 2i + 1, and two triangles per gap between points.
    ASSERT_EQ(mesh.VertexCount(), std::size_t(path.NumPoints()) * 2);
    EXPECT_EQ(mesh.TriangleCount(), std::size_t(path.NumPoints() - 1) * 2);
    for (int i = 0; i < path.NumPoints(); ++i)
    {
        const Vector3 l = mesh.GetVertices()[std::size_t(i) * 2],
                      r = mesh.GetVertices()[std::size_t(i) * 2 + 1];
        EXPECT_NEAR(glm::length(r - l), 0.6f, 1e-4f);
        EXPECT_NEAR(glm::length((l + r) * 0.5f - path.GetPoint(i)), 0.f, 1e-4f);
        EXPECT_NEAR(mesh.GetNormals()[std::size_t(i) * 2].y, 1.f, 1e-4f);
        // The texture's v coordinate is the distance along the path, so a texture repeats by
        // length and not by vertex count.
        EXPECT_NEAR(mesh.GetUVs()[std::size_t(i) * 2].y, path.Distances()[std::size_t(i)], 1e-4f);
    }
    ExpectOutwardWinding(mesh);
}

TEST(PathMesh, ASolidRoadAndATubeAreClosedOutwardFacingShapes)
{
    struct Case
    {
        PathMeshShape shape;
        bool closed;
    };
    for (const Case c : {Case{PathMeshShape::Road, false}, Case{PathMeshShape::Road, true},
                         Case{PathMeshShape::Tube, false}, Case{PathMeshShape::Tube, true}})
    {
        SCOPED_TRACE(std::string(c.shape == PathMeshShape::Tube ? "tube" : "road") +
                     (c.closed ? " closed" : " open"));
        BezierPath bezier = kBend;
        bezier.SetClosed(c.closed);
        // The second setting is the spacing of the path vertices, here 0.2. The third and fourth
        // turn and flip the normals and are left neutral.
        const VertexPath path(bezier, Matrix4(1.f), {10.f, 0.2f, 0.f, false});
        PathMeshSettings s;
        s.shape = c.shape;
        s.thickness = 0.1f;
        s.radius = 0.25f;
        s.sides = 6;
        Mesh mesh;
        PathMesh::Build(path, s, Matrix4(1.f), mesh);
        ExpectOutwardWinding(mesh);
        if (c.shape == PathMeshShape::Tube)
        {
            // Ring vertices sit at the radius from their path vertex; caps only on an open path.
            const std::size_t ring = 7;
            for (int i = 0; i < path.NumPoints(); ++i)
                for (std::size_t k = 0; k < ring; ++k)
                    EXPECT_NEAR(glm::length(mesh.GetVertices()[std::size_t(i) * ring + k] - path.GetPoint(i)),
                                0.25f, 1e-4f);
            const std::size_t rings = std::size_t(path.NumPoints()) * ring;
            // Each of the two caps adds ring + 1 = 8 vertices of its own, 16 in all. A closed tube
            // has no ends and gets none.
            EXPECT_EQ(mesh.VertexCount(), c.closed ? rings : rings + 2 * (ring + 1));
        }
        else
        {
            // Extents are half sizes. The path is flat, so the full height of the bounds is just
            // the thickness.
            const Bounds b = mesh.GetBounds();
            EXPECT_NEAR(b.extents.y * 2.f, 0.1f, 1e-4f);
        }
    }
}

TEST(PathMesh, VerticesAreInTheHoldersSpace)
{
    const VertexPath path(BezierPath(std::vector<Vector3>{{5, 0, 0}, {7, 0, 0}}));
    Mesh mesh;
    // The matrix takes world positions into the holder's space. The path spans x = 5 to 7 and is
    // shifted by -5 to 0 to 2, with its centre at 1.
    PathMesh::BuildTube(path, {}, glm::translate(Matrix4(1.f), Vector3(-5, 0, 0)), mesh);
    const Bounds b = mesh.GetBounds();
    EXPECT_NEAR(b.center.x, 1.f, 1e-3f);
}

class PathMeshCreatorFixture : public Test::SceneFixture
{
};

TEST_F(PathMeshCreatorFixture, TheMeshIsBuiltOnEnableAndRebuiltOnEveryPathUpdate)
{
    GameObject& go = GameObject::Create("Seam");
    go.GetTransform().SetPosition({0, 2, 0});
    PathCreator& path = go.AddComponent<PathCreator>();
    path.SetBezierPath(BezierPath(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}));
    // The creator finds the PathCreator on its own object, so that one is added first. The test
    // adds no MeshFilter, yet expects one to be there afterwards.
    PathMeshCreator& creator = go.AddComponent<PathMeshCreator>();
    PathMeshSettings tube;
    tube.shape = PathMeshShape::Tube;
    creator.SetSettings(tube);
    MeshFilter* filter = go.GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_EQ(filter->GetSharedMesh(), creator.GetMesh());
    // The raw pointer is kept to prove that rebuilds refill this mesh rather than replace it,
    // which would leave other users of the shared mesh with the old shape.
    const Mesh* mesh = creator.GetMesh().get();
    EXPECT_NEAR(mesh->GetBounds().center.x, 0.5f, 1e-3f); // local to the holder
    EXPECT_NEAR(mesh->GetBounds().center.y, 0.f, 1e-3f);

    const auto version = mesh->Version();
    path.SetBezierPath(BezierPath(std::vector<Vector3>{{0, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(creator.GetMesh().get(), mesh); // the same mesh, refilled
    EXPECT_GT(mesh->Version(), version);
    EXPECT_NEAR(mesh->GetBounds().center.x, 1.5f, 1e-3f);

    // Disabled, it no longer listens; enabled again, it catches up.
    creator.SetEnabled(false);
    // The path is now 5 long, but the mesh keeps its centre at 1.5 from the length of 3 until
    // enabling rebuilds it to 2.5.
    path.SetBezierPath(BezierPath(std::vector<Vector3>{{0, 0, 0}, {5, 0, 0}}));
    EXPECT_NEAR(mesh->GetBounds().center.x, 1.5f, 1e-3f);
    creator.SetEnabled(true);
    EXPECT_NEAR(mesh->GetBounds().center.x, 2.5f, 1e-3f);
}

TEST_F(PathMeshCreatorFixture, AMeshOnAnotherObjectFollowsThePathItNames)
{
    GameObject& holder = GameObject::Create("Path");
    PathCreator& path = holder.AddComponent<PathCreator>();
    path.SetBezierPath(BezierPath(std::vector<Vector3>{{0, 0, 0}, {0, 0, 2}}));
    GameObject& other = GameObject::Create("Mesh");
    other.GetTransform().SetPosition({0, 0, 1});
    PathMeshCreator& creator = other.AddComponent<PathMeshCreator>();
    EXPECT_EQ(creator.GetMesh(), nullptr); // no path on its object yet
    // Setting the path builds at once. The path covers world z = 0 to 2 and this object stands at
    // z = 1, so in its space the mesh runs from -1 to 1. Rebuilding must not apply that offset
    // twice.
    creator.SetPath(&path);
    ASSERT_NE(creator.GetMesh(), nullptr);
    EXPECT_NEAR(creator.GetMesh()->GetBounds().center.z, 0.f, 1e-3f);
    creator.Rebuild();
    EXPECT_NEAR(creator.GetMesh()->GetBounds().center.z, 0.f, 1e-3f);
}
} // namespace
} // namespace Anvil
