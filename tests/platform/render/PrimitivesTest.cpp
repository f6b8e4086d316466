/*
 * Checks generated meshes against hand-worked counts, sizes and volumes, then checks the mesh type
 * itself. One parameterised test runs the same geometric checks over a table of shapes, where each
 * row carries a function that makes the mesh and the numbers it must match. SignedVolume serves
 * both that test and the separate extrusion and lathe tests, because its sign tells which way the
 * triangles wind. Further tests feed in bad sizes, outlines and profiles and expect a finite mesh,
 * or an empty one with a logged message. The last group covers validation, appending, copying and
 * lifetime of a mesh.
 */
#include "platform/render/Primitives.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace Anvil
{
namespace
{
// Signed volume by the divergence theorem: positive only when every triangle
// winds counter-clockwise around its outward side.
float SignedVolume(const Mesh& aMesh)
{
    // Each triangle forms a tetrahedron with the origin, whose signed volume is a · (b × c) / 6.
    // On a closed mesh the parts outside the solid cancel, so the origin need not lie inside it.
    // On an open mesh the sum depends on where the mesh sits and means nothing as a volume.
    const auto& v = aMesh.GetVertices();
    const auto& t = aMesh.GetTriangles();
    float volume = 0.f;
    // Testing i + 2 keeps the unsigned arithmetic clear of size() - 2, which would wrap round on
    // an empty list. An empty mesh therefore gives 0.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        volume += glm::dot(v[t[i]], glm::cross(v[t[i + 1]], v[t[i + 2]]));
    return volume / 6.f;
}

// One row of the shape table: how to make the mesh and what it must measure.
struct ShapeCase
{
    const char* name;
    // A function rather than a finished mesh, so the shape is built inside the running test and a
    // failure there is charged to the right case.
    std::function<std::shared_ptr<Mesh>()> make;
    std::size_t vertices;
    std::size_t triangles;
    Vector3 size;
    float volume; // 0 for open shapes
    // A fraction of the volume, not an absolute amount. It has to cover the gap between a round
    // solid and its flat-sided mesh: 16 segments lose about 2.6% of a cylinder, so 0.03 passes.
    float volumeTolerance;
    // GoogleTest finds this by argument lookup and prints the shape's name in failure messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const ShapeCase& aCase, std::ostream* aOut) { *aOut << aCase.name; }
};

class PrimitiveShapes : public ::testing::TestWithParam<ShapeCase>
{
};

// Runs once per table row. The checks go from whole-mesh facts to single triangles, and the volume
// comes last because a wrong winding is easier to place from the per-triangle messages.
TEST_P(PrimitiveShapes, CountsBoundsNormalsAndWinding)
{
    const ShapeCase& c = GetParam();
    const auto mesh = c.make();
    // Fatal, since everything below dereferences the mesh.
    ASSERT_NE(mesh, nullptr);
    std::string why;
    EXPECT_TRUE(mesh->Validate(&why)) << why;
    EXPECT_EQ(mesh->VertexCount(), c.vertices);
    EXPECT_EQ(mesh->TriangleCount(), c.triangles);
    EXPECT_EQ(mesh->GetNormals().size(), mesh->VertexCount());
    EXPECT_EQ(mesh->GetUVs().size(), mesh->VertexCount());

    // The expected size includes a 0 on the thin axis of flat shapes, so a plane or quad that
    // gained thickness would fail here too.
    const Vector3 size = mesh->GetBounds().Size();
    for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(size[a], c.size[a], 1e-4f) << "axis " << a;
    // Shapes in the table must be centred on the origin. A new lathe or extrusion row needs its
    // points placed to suit, as the profiles running from y = -1 to 1 do.
    EXPECT_NEAR(glm::length(mesh->GetBounds().center), 0.f, 1e-4f);

    for (const auto& n : mesh->GetNormals())
        EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
    // The small slack admits rounding at the edges of the unit square, such as a last column
    // computed as slightly more than 1.
    for (const auto& uv : mesh->GetUVs())
    {
        EXPECT_GE(uv.x, -1e-5f);
        EXPECT_LE(uv.x, 1.f + 1e-5f);
        EXPECT_GE(uv.y, -1e-5f);
        EXPECT_LE(uv.y, 1.f + 1e-5f);
    }

    // Every triangle faces the way its vertex normals say.
    const auto& v = mesh->GetVertices();
    const auto& n = mesh->GetNormals();
    const auto& t = mesh->GetTriangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    {
        // Left unnormalised on purpose: its length is twice the triangle's area, so zero exposes a
        // collapsed triangle, and only its sign against the normals matters afterwards.
        const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        ASSERT_GT(glm::length(face), 0.f) << "degenerate triangle " << i / 3;
        // The three normals are summed because on a curved surface each leans a different way;
        // their sum stands for the triangle's overall facing.
        EXPECT_GT(glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]), 0.f) << "triangle " << i / 3;
    }
    // Open shapes carry 0 and skip this, as their signed volume is not defined.
    if (c.volume > 0.f)
    {
        EXPECT_NEAR(SignedVolume(*mesh), c.volume, c.volume * c.volumeTolerance);
    }
}

constexpr float Pi = 3.14159265f;
// Area of the 16-sided polygon inscribed in the unit circle: what a lathe of 16 segments sweeps.
const float Polygon16 = 8.f * std::sin(2.f * Pi / 16.f);
// Counter-clockwise, with an inward corner at (1, 1). Its area is 2 × 1 + 1 × 1 = 3, the figure
// the extrusion volumes below are built on.
const std::vector<Vector2> LShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
// The same outline wound clockwise, shifted so it centres on the origin.
const std::vector<Vector2> LShapeClockwise = {{-1, -1}, {-1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, -1}};

// The counts follow from the segment numbers. A side of 16 segments has 17 columns, the first
// repeated at the seam, so the open cylinder has 17 × 2 = 34 vertices and 32 triangles. The sphere
// has 17 × 9 = 153 vertices, and its 8 bands give 2 × 16 × 8 triangles less 16 at each pole, or
// 224. Rows with exact flat-sided volumes can use much tighter tolerances than those using Pi.
INSTANTIATE_TEST_SUITE_P(
    Generators, PrimitiveShapes,
    ::testing::Values(
        ShapeCase{"Box",
                  [] {
                      // Corners are not shared between faces, so that each face keeps its own flat
                      // normal: 6 × 4 = 24 vertices rather than 8.
                      return Primitives::Box({1, 2, 3});
                  },
                  24,
                  12,
                  {1, 2, 3},
                  6.f,
                  1e-4f},
        ShapeCase{"Cylinder",
                  [] { return Primitives::Cylinder(0.5f, 2.f, 16); },
                  68,
                  64,
                  {1, 2, 1},
                  Pi * 0.25f * 2.f,
                  0.03f},
        ShapeCase{"OpenCylinder",
                  [] { return Primitives::Cylinder(0.5f, 2.f, 16, false); },
                  34,
                  32,
                  {1, 2, 1},
                  0.f,
                  0.f},
        ShapeCase{"Sphere",
                  [] { return Primitives::Sphere(1.f, 16, 8); },
                  153,
                  224,
                  {2, 2, 2},
                  4.f / 3.f * Pi,
                  0.08f},
        ShapeCase{"Plane",
                  [] {
                      // Four cells a side need 5 × 5 = 25 vertices and 4 × 4 × 2 = 32 triangles.
                      return Primitives::Plane({4, 2}, 4);
                  },
                  25,
                  32,
                  {4, 0, 2},
                  0.f,
                  0.f},
        ShapeCase{"Quad",
                  [] {
                      return Primitives::Quad({2, 1});
                  },
                  4,
                  2,
                  {2, 1, 0},
                  0.f,
                  0.f},
        ShapeCase{"Capsule",
                  [] { return Primitives::Capsule(0.5f, 3.f, 16, 4); },
                  170,
                  256,
                  {1, 3, 1},
                  Pi * 0.25f * 2.f + 4.f / 3.f * Pi * 0.125f,
                  0.04f},
        ShapeCase{"LatheCylinder",
                  [] {
                      // The pot below has two more spans and 68 more vertices, so a span takes 34.
                      // That leaves 102 - 34 = 68 vertices here for the two end caps.
                      return Primitives::Lathe({{0.5f, -1.f}, {0.5f, 1.f}}, 16);
                  },
                  102,
                  64,
                  {1, 2, 1},
                  Polygon16 * 0.25f * 2.f,
                  1e-3f},
        // Out and up, over the rim, down the inside to a floor: a pot with walls.
        ShapeCase{"LathePot",
                  [] {
                      // Volume is the outer frustum less the inner one, each h / 3 × (r² + rR +
                      // R²): height 2 with radii 0.5 and 0.6, minus height 1.8 with radii 0.5 and
                      // 0.4. Polygon16 takes the place of Pi, so the result is exact for 16 flat
                      // sides.
                      return Primitives::Lathe({{0.5f, -1.f}, {0.6f, 1.f}, {0.5f, 1.f}, {0.4f, -0.8f}}, 16);
                  },
                  170,
                  128,
                  {1.2f, 2, 1.2f},
                  Polygon16*(2.f / 3.f * (0.25f + 0.3f + 0.36f) - 1.8f / 3.f * (0.16f + 0.2f + 0.25f)),
                  1e-3f},
        ShapeCase{"LatheClosedRing",
                  []
                  {
                      // The last point repeats the first, which closes the outline and leaves no
                      // ends to cap: 4 spans × 34 = 136 vertices and 4 × 32 = 128 triangles. The
                      // volume is the outer square of radius 1 less the inner 0.25, times the
                      // height 0.5.
                      return Primitives::Lathe(
                          {{0.5f, -0.25f}, {1.f, -0.25f}, {1.f, 0.25f}, {0.5f, 0.25f}, {0.5f, -0.25f}}, 16);
                  },
                  136,
                  128,
                  {2, 0.5f, 2},
                  Polygon16*(1.f - 0.25f) * 0.5f,
                  1e-3f},
        ShapeCase{"ExtrudedConcaveOutline",
                  [] { return Primitives::Extrude(LShapeClockwise, 0.5f); },
                  36,
                  20,
                  {2, 2, 0.5f},
                  3.f * 0.5f,
                  1e-4f}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// Both orders must give a positive volume. If the winding were taken as listed, the reversed
// outline would come out at -3.
TEST(Primitives, ExtrusionOfEitherWindingGivesTheSameSolid)
{
    const auto ccw = Primitives::Extrude(LShape, 1.f);
    std::vector<Vector2> reversed(LShape.rbegin(), LShape.rend());
    const auto cw = Primitives::Extrude(reversed, 1.f);
    EXPECT_NEAR(SignedVolume(*ccw), 3.f, 1e-4f);
    EXPECT_NEAR(SignedVolume(*cw), 3.f, 1e-4f);
    // With the last argument false there are no end faces, which leaves 6 edges × 2 = 12
    // triangles.
    EXPECT_EQ(Primitives::Extrude(LShape, 1.f, false)->TriangleCount(), 12u);
}

TEST(Primitives, ExtrusionRejectsDegenerateOutlines)
{
    Anvil::Test::LogCapture log;
    // A closing point repeating the first and duplicates are dropped, leaving two points.
    const auto mesh = Primitives::Extrude({{0, 0}, {1, 0}, {1, 0}, {0, 0}}, 1.f);
    // A refused outline gives an empty mesh, not a null pointer, so callers can use the result
    // without a check.
    EXPECT_EQ(mesh->VertexCount(), 0u);
    EXPECT_TRUE(log.Contains("at least three distinct points"));

    // Cleared so that the next check can only be met by the second outline's message.
    log.Clear();
    // Three distinct points pass the count check but lie on one line, so this reaches the separate
    // test for area.
    EXPECT_EQ(Primitives::Extrude({{0, 0}, {1, 1}, {3, 3}}, 1.f)->VertexCount(), 0u);
    EXPECT_TRUE(log.Contains("encloses no area"));
}

TEST(Primitives, LatheFacesRightOfItsProfile)
{
    // Climbing the outside faces out; the same profile listed top to bottom faces in.
    const auto up = Primitives::Lathe({{0.5f, 0.f}, {0.5f, 1.f}}, 16, false);
    const auto down = Primitives::Lathe({{0.5f, 1.f}, {0.5f, 0.f}}, 16, false);
    // Vertex 0 lies on the +Z side of the sweep, so an outward normal there has z near 1 and an
    // inward one near -1.
    EXPECT_GT(up->GetNormals()[0].z, 0.9f);
    EXPECT_LT(down->GetNormals()[0].z, -0.9f);
    // The caps follow the sweep: closed both ways, the volumes are opposite.
    const float out = SignedVolume(*Primitives::Lathe({{0.5f, 0.f}, {0.5f, 1.f}}, 16));
    const float in = SignedVolume(*Primitives::Lathe({{0.5f, 1.f}, {0.5f, 0.f}}, 16));
    // Height is 1 here, so the volume is just the polygon area times the radius squared: 3.0615 ×
    // 0.25, about 0.765.
    EXPECT_NEAR(out, Polygon16 * 0.25f, 1e-4f);
    EXPECT_NEAR(in, -out, 1e-4f);
    // A cone: the span ending on the axis closes in single triangles, none degenerate.
    const auto cone = Primitives::Lathe({{0.5f, 0.f}, {0.f, 1.f}}, 8);
    // Eight triangles for the side and eight for the base cap. Two per segment on the side would
    // add 8 more, collapsed at the tip.
    EXPECT_EQ(cone->TriangleCount(), 16u);
    // A third of base times height, where the base is an 8-sided polygon: 4 × sin(45°) × 0.25 / 3,
    // about 0.236.
    EXPECT_NEAR(SignedVolume(*cone), 4.f * std::sin(2.f * Pi / 8.f) * 0.25f / 3.f, 1e-4f);
}

// Covers three ways to have nothing to sweep: no points, one point given twice, and a line lying
// along the axis.
TEST(Primitives, LatheRejectsProfilesWithNothingToSweep)
{
    Anvil::Test::LogCapture log;
    for (const std::vector<Vector2>& profile :
         std::vector<std::vector<Vector2>>{{}, {{0.5f, 0.f}, {0.5f, 0.f}}, {{0.f, 0.f}, {0.f, 2.f}}})
    {
        // Without this, the message from the first profile would satisfy the check for the later
        // ones.
        log.Clear();
        EXPECT_EQ(Primitives::Lathe(profile)->VertexCount(), 0u);
        EXPECT_TRUE(log.Contains("at least two distinct points off the axis"));
    }
    // Negative and non-finite radii fall onto the axis instead of turning the solid inside out.
    const auto mesh = Primitives::Lathe({{-1.f, 0.f}, {NAN, 0.5f}, {0.5f, 1.f}}, 8);
    std::string why;
    EXPECT_TRUE(mesh->Validate(&why)) << why;
    // One sum is enough, because a NaN or infinity in any coordinate makes the total non-finite.
    for (const auto& v : mesh->GetVertices())
        EXPECT_TRUE(std::isfinite(v.x + v.y + v.z));
}

TEST(Primitives, TriangulateKeepsThePolygonArea)
{
    const std::vector<Vector2> star = {{0, 3},     {1, 1},   {3, 1},         {1.5f, -0.5f}, {2, -3},
                                       {0, -1.5f}, {-2, -3}, {-1.5f, -0.5f}, {-3, 1},       {-1, 1}};
    const auto tris = Primitives::Triangulate(star);
    // Cutting a simple polygon of n points takes n - 2 triangles, here 8 and so 24 indices. Fatal,
    // because the loops below index by these values.
    ASSERT_EQ(tris.size(), (star.size() - 2) * 3);
    float area = 0.f, expected = 0.f;
    for (std::size_t i = 0; i < star.size(); ++i)
    {
        // The modulo joins the last point back to the first; without that edge the shoelace sum
        // would not be the polygon's area. For this star it comes to -14.5.
        const Vector2 p = star[i], q = star[(i + 1) % star.size()];
        expected += (p.x * q.y - q.x * p.y) * 0.5f;
    }
    ASSERT_LT(expected, 0.f); // listed clockwise; the triangles keep that winding
    for (std::size_t i = 0; i < tris.size(); i += 3)
    {
        const Vector2 a = star[tris[i]], b = star[tris[i + 1]], c = star[tris[i + 2]];
        const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // Checked one by one so that a flipped triangle cannot cancel an excess elsewhere and
        // leave the total looking right.
        EXPECT_LT(cross, 0.f);
        area += cross * 0.5f;
    }
    EXPECT_NEAR(area, expected, 1e-4f);
}

TEST(Primitives, BuildFromDescription)
{
    PrimitiveDesc desc;
    desc.primitive = "box";
    desc.size = {1, 2, 3};
    desc.hasColor = true;
    desc.color = Color::Red();
    auto box = Primitives::Build(desc);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetBounds().Size(), Vector3(1, 2, 3));
    // The colour is held per vertex, so there must be one entry for each. Fatal, since entry 0 is
    // read next.
    ASSERT_EQ(box->GetColors().size(), box->VertexCount());
    EXPECT_EQ(box->GetColors()[0], Color::Red());

    desc.primitive = "lathe";
    desc.profile = {{0.3f, 0.f}, {0.3f, 0.4f}};
    desc.segments = 12;
    auto lathe = Primitives::Build(desc);
    ASSERT_NE(lathe, nullptr);
    // The height comes from the profile. The size left over from the box, 2 in y, must not affect
    // a lathe.
    EXPECT_NEAR(lathe->GetBounds().Size().y, 0.4f, 1e-5f);
    // 12 segments × 2 on the side plus 12 for each of the two caps.
    EXPECT_EQ(lathe->TriangleCount(), 48u);
    // The profile is part of a shared mesh's identity.
    PrimitiveDesc other = desc;
    other.profile = {{0.3f, 0.f}, {0.3f, 0.8f}};
    EXPECT_NE(Primitives::Shared(desc), Primitives::Shared(other));
    EXPECT_EQ(Primitives::Shared(desc), Primitives::Shared(desc));

    // An unknown name yields null, unlike bad dimensions, which yield a usable mesh. The reason
    // goes to the optional string.
    desc.primitive = "torus";
    std::string error;
    EXPECT_EQ(Primitives::Build(desc, &error), nullptr);
    EXPECT_NE(error.find("unknown primitive 'torus'"), std::string::npos);
}

// Unwrapped boxes and cylinders give each face its own part of the texture at one scale, so paint on one
// face stays there and keeps its shape: no two faces' uv rectangles overlap, every uv is in the unit square,
// and texture area per world area is the same on every triangle.
TEST(Primitives, UnwrappedFacesShareTheTextureWithoutOverlapAtOneScale)
{
    struct Case
    {
        const char* what;
        std::shared_ptr<Mesh> mesh;
        // 0 means the faces are told apart by normal instead of by counting.
        int facesOf; // consecutive triangles per face (a cylinder's side counts as one face)
    };
    const Case cases[] = {{"flat board", Primitives::Box({1.2f, 0.06f, 0.8f}, true), 2},
                          {"cube", Primitives::Box({1, 1, 1}, true), 2},
                          {"post", Primitives::Cylinder(0.1f, 1.f, 12, true, true), 0}};
    for (const Case& c : cases)
    {
        const Mesh& m = *c.mesh;
        const auto& v = m.GetVertices();
        const auto& uv = m.GetUVs();
        const auto& t = m.GetTriangles();
        std::vector<std::pair<Vector2, Vector2>> boxes; // per face: uv min, max
        std::vector<float> density;
        for (std::size_t i = 0; i < t.size(); i += 3)
        {
            const Vector3 a = v[t[i]], b = v[t[i + 1]], cc = v[t[i + 2]];
            const Vector2 ua = uv[t[i]], ub = uv[t[i + 1]], uc = uv[t[i + 2]];
            for (const Vector2& p : {ua, ub, uc})
            {
                EXPECT_GE(std::min(p.x, p.y), 0.f) << c.what;
                EXPECT_LE(std::max(p.x, p.y), 1.f) << c.what;
            }
            // Both this and the uv figure are twice their triangle's area, so the factor drops out
            // of the ratio.
            const float world = glm::length(glm::cross(b - a, cc - a));
            const float tex = std::abs((ub - ua).x * (uc - ua).y - (ub - ua).y * (uc - ua).x);
            density.push_back(tex / world);
            // A cylinder's faces: the side's triangles share a normal direction round the axis; caps are
            // flat.
            const std::size_t tri = i / 3;
            // On a box, triangle 5 belongs to face 5 / 2 = 2. On the post, normals near level give
            // face 0, an upward cap 1 and a downward cap 2.
            const std::size_t face =
                c.facesOf ? tri / c.facesOf
                          : (std::abs(m.GetNormals()[t[i]].y) > 0.5f ? 1 + (m.GetNormals()[t[i]].y < 0) : 0);
            // New rectangles start inside out, minimum 2 and maximum -1, both beyond the unit
            // square, so the first uv replaces both.
            if (face >= boxes.size()) boxes.resize(face + 1, {Vector2(2.f), Vector2(-1.f)});
            for (const Vector2& p : {ua, ub, uc})
            {
                boxes[face].first = glm::min(boxes[face].first, p);
                boxes[face].second = glm::max(boxes[face].second, p);
            }
        }
        for (float d : density)
            EXPECT_NEAR(d, density.front(), density.front() * 0.02f) << c.what;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
            {
                // Two rectangles are apart if a gap exists on either axis. Using <= lets
                // neighbours share an edge.
                const bool apart =
                    boxes[i].second.x <= boxes[j].first.x || boxes[j].second.x <= boxes[i].first.x ||
                    boxes[i].second.y <= boxes[j].first.y || boxes[j].second.y <= boxes[i].first.y;
                EXPECT_TRUE(apart) << c.what << ": faces " << i << " and " << j << " overlap";
            }
    }
    // Designer data asks for it by name, and an unwrapped box is not the plain one.
    PrimitiveDesc plain, unwrapped;
    unwrapped.unwrap = true;
    EXPECT_NE(Primitives::Shared(plain), Primitives::Shared(unwrapped));
}

TEST(Primitives, NonsenseSizesAreClampedNotPropagated)
{
    // Mixes negative, zero and NaN sizes with segment and ring counts too low to form a solid.
    for (const auto& mesh : {Primitives::Box({-1, 0, NAN}), Primitives::Sphere(-2.f, 1, 0),
                             Primitives::Capsule(1.f, 0.5f, 2, 0)})
    {
        std::string why;
        EXPECT_TRUE(mesh->Validate(&why)) << why;
        for (const auto& v : mesh->GetVertices())
            EXPECT_TRUE(std::isfinite(v.x + v.y + v.z));
    }
    // A capsule is never shorter than its two caps.
    EXPECT_NEAR(Primitives::Capsule(1.f, 0.5f)->GetBounds().Size().y, 2.f, 1e-4f);
}

TEST(Mesh, ValidateNamesTheProblem)
{
    Mesh mesh("Piece");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Three vertices allow indices 0 to 2, so the 3 at position 2 of the list is out of range.
    mesh.SetTriangles({0, 1, 3});
    std::string why;
    EXPECT_FALSE(mesh.Validate(&why));
    EXPECT_NE(why.find("'Piece'"), std::string::npos);
    EXPECT_NE(why.find("index 2 is 3"), std::string::npos);

    // The triangles are put right first so that the normal count is the remaining problem.
    mesh.SetTriangles({0, 1, 2});
    mesh.SetNormals({{0, 0, 1}});
    EXPECT_FALSE(mesh.Validate(&why));
    EXPECT_NE(why.find("1 normals for 3 vertices"), std::string::npos);

    mesh.RecalculateNormals();
    EXPECT_TRUE(mesh.Validate());
    // The triangle runs counter-clockwise in the XY plane, so its normal is +Z.
    EXPECT_NEAR(mesh.GetNormals()[0].z, 1.f, 1e-6f);
}

TEST(Mesh, AppendTransformsAndKeepsArraysAligned)
{
    Mesh combined("Combined");
    const auto quad = Primitives::Quad({1, 1});
    // A copy, so that colouring it leaves the generated mesh as it was.
    Mesh coloured(*Primitives::Box());
    coloured.SetColor(Color::Blue());
    // The quad goes in first and has no colours. When the coloured box follows, entries 0 to 3
    // must be filled in so that the box's colours begin at vertex 4.
    combined.Append(*quad, glm::translate(Matrix4(1.f), Vector3(5, 0, 0)));
    combined.Append(coloured, glm::rotate(Matrix4(1.f), Pi / 2, Vector3(0, 1, 0)));
    EXPECT_TRUE(combined.Validate());
    EXPECT_EQ(combined.VertexCount(), 28u);
    EXPECT_EQ(combined.TriangleCount(), 14u);
    ASSERT_EQ(combined.GetColors().size(), 28u);
    EXPECT_EQ(combined.GetColors()[0], Color::White()); // padded for the quad
    EXPECT_EQ(combined.GetColors()[4], Color::Blue());
    // The quad faced -Z; rotated boxes keep unit normals.
    EXPECT_NEAR(combined.GetNormals()[0].z, -1.f, 1e-5f);
    for (const auto& n : combined.GetNormals())
        EXPECT_NEAR(glm::length(n), 1.f, 1e-5f);
    // The quad reaches 0.5 from its middle, which was moved to x = 5.
    EXPECT_NEAR(combined.GetBounds().Max().x, 5.5f, 1e-5f);
}

TEST(Mesh, CopyIsANewResourceAndEditsBumpTheVersion)
{
    Mesh a("A");
    a.SetVertices({{0, 0, 0}});
    const Mesh b(a);
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_EQ(b.VertexCount(), 1u);
    const auto before = a.Version();
    a.SetColor(Color::Red());
    EXPECT_NE(a.Version(), before);
    // Declared outside the block so that it outlives the mesh it watches and can report its end.
    LifeWatch watch;
    {
        Mesh temp;
        watch = temp.Watch();
        EXPECT_TRUE(watch.Alive());
    }
    EXPECT_FALSE(watch.Alive());
}
} // namespace
} // namespace Anvil
