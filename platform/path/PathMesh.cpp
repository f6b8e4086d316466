/*
 * Sweeps a cross-section along a vertex path and writes the result as an indexed mesh. Both
 * builders add vertices row by row along the path, join neighbouring rows with triangles, then
 * close the ends of an open path where the settings ask for it. A local writer gathers everything,
 * taking positions and normals from world space into the target space, and hands its lists to the
 * mesh in one step at the end. Triangles refer to vertices by the order they were added, so that
 * order matters.
 */
#include "platform/path/PathMesh.h"

#include "platform/path/VertexPath.h"
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Anvil
{
namespace
{
// Collects vertices in the holder's space and triangles by index.
struct PathMeshWriter
{
    // Normals use the inverse transpose, which keeps them perpendicular to the surface when the
    // matrix scales unevenly. The matrix must be invertible.
    PathMeshWriter(const Matrix4& aToLocal, std::size_t aVertices)
        : toLocal(aToLocal), normalMatrix(glm::transpose(glm::inverse(glm::mat3(aToLocal))))
    {
        positions.reserve(aVertices);
        normals.reserve(aVertices);
        uvs.reserve(aVertices);
    }
    std::uint32_t Add(const Vector3& aWorld, const Vector3& aNormal, const Vector2& aUV)
    {
        positions.push_back(Vector3(toLocal * Vector4(aWorld, 1.f)));
        const Vector3 n = normalMatrix * aNormal;
        // A normal of almost no length has no usable direction and would divide by about zero, so
        // +Y stands in.
        normals.push_back(glm::length(n) > Math::Epsilon ? glm::normalize(n) : Vector3(0, 1, 0));
        uvs.push_back(aUV);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void Triangle(std::uint32_t aA, std::uint32_t aB, std::uint32_t aC)
    {
        triangles.insert(triangles.end(), {aA, aB, aC});
    }
    // Moves the lists out, so a writer serves one mesh and must not be used afterwards.
    void Into(Mesh& aOut)
    {
        aOut.Clear();
        aOut.SetVertices(std::move(positions));
        aOut.SetNormals(std::move(normals));
        aOut.SetUVs(std::move(uvs));
        aOut.SetTriangles(std::move(triangles));
    }

    Matrix4 toLocal;
    glm::mat3 normalMatrix;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> triangles;
};

Vector3 PathUp(const VertexPath& aPath, int aIndex)
{
    const Vector3 up = aPath.GetUp(aIndex);
    return glm::length(up) > Math::Epsilon ? glm::normalize(up) : Vector3(0, 1, 0);
}
} // namespace

void PathMesh::BuildRoad(const VertexPath& aPath, const PathMeshSettings& aSettings, const Matrix4& aToLocal,
                         Mesh& aOut)
{
    const int n = aPath.NumPoints();
    const float half = std::max(aSettings.width, 0.f) * 0.5f;
    const float thick = std::max(aSettings.thickness, 0.f);
    const bool solid = thick > 0.f;
    const auto count = static_cast<std::size_t>(n);
    // A slab has four faces with two corners each per path vertex; the extra 8 are two end caps of
    // four corners.
    PathMeshWriter w(aToLocal, count * (solid ? 8 : 2) + 8);

    // Rings of the strip: per path vertex its left and right corner, on every face that has them.
    std::vector<std::uint32_t> topL(count), topR(count), botL, botR, sideRT, sideRB, sideLT, sideLB;
    if (solid)
        for (auto* v : {&botL, &botR, &sideRT, &sideRB, &sideLT, &sideLB})
            v->resize(count);
    for (int i = 0; i < n; ++i)
    {
        const auto s = static_cast<std::size_t>(i);
        const Vector3 p = aPath.GetPoint(i), right = aPath.GetNormal(i), up = PathUp(aPath, i);
        // Follows path length rather than the vertex index, so uneven spacing does not stretch the
        // texture: distance 5 with tiling 2 gives v = 10.
        const float v = aPath.Distances()[s] * aSettings.tiling;
        const Vector3 l = p - right * half, r = p + right * half;
        topL[s] = w.Add(l, up, {0.f, v});
        topR[s] = w.Add(r, up, {1.f, v});
        if (!solid) continue;
        const Vector3 lb = l - up * thick, rb = r - up * thick;
        botL[s] = w.Add(lb, -up, {0.f, v});
        botR[s] = w.Add(rb, -up, {1.f, v});
        // The corners are added again for each face, since a shared vertex holds one normal and
        // the edges would shade as if rounded.
        sideRT[s] = w.Add(r, right, {0.f, v});
        sideRB[s] = w.Add(rb, right, {1.f, v});
        sideLT[s] = w.Add(l, -right, {0.f, v});
        sideLB[s] = w.Add(lb, -right, {1.f, v});
    }
    // Written as i + 1 < count because count - 1 would wrap round for an empty path. The last row
    // is not joined to the first, so a closed path relies on its vertices ending where they began.
    for (std::size_t i = 0; i + 1 < count; ++i)
    {
        const std::size_t j = i + 1;
        // With right +X, up +Y and travel along +Z, these two triangles turn counter-clockwise
        // seen from +Y.
        w.Triangle(topL[i], topR[j], topR[i]);
        w.Triangle(topL[i], topL[j], topR[j]);
        if (!solid) continue;
        w.Triangle(botL[i], botR[i], botR[j]);
        w.Triangle(botL[i], botR[j], botL[j]);
        w.Triangle(sideRT[i], sideRB[j], sideRB[i]);
        w.Triangle(sideRT[i], sideRT[j], sideRB[j]);
        w.Triangle(sideLT[i], sideLB[i], sideLB[j]);
        w.Triangle(sideLT[i], sideLB[j], sideLT[j]);
    }
    // Two path vertices are needed for separate ends; with none, n - 1 would be an index of -1.
    if (solid && !aPath.IsClosed() && n >= 2)
        for (const int end : {0, n - 1})
        {
            const Vector3 p = aPath.GetPoint(end), right = aPath.GetNormal(end), up = PathUp(aPath, end);
            const Vector3 out = end == 0 ? -aPath.GetTangent(end) : aPath.GetTangent(end);
            const auto lt = w.Add(p - right * half, out, {0, 1}), rt = w.Add(p + right * half, out, {1, 1});
            const auto lb = w.Add(p - right * half - up * thick, out, {0, 0});
            const auto rb = w.Add(p + right * half - up * thick, out, {1, 0});
            if (end == 0)
            {
                w.Triangle(lt, rt, rb);
                w.Triangle(lt, rb, lb);
            }
            else
            {
                w.Triangle(lt, rb, rt);
                w.Triangle(lt, lb, rb);
            }
        }
    w.Into(aOut);
}

void PathMesh::BuildTube(const VertexPath& aPath, const PathMeshSettings& aSettings, const Matrix4& aToLocal,
                         Mesh& aOut)
{
    const int n = aPath.NumPoints();
    const int sides = std::clamp(aSettings.sides, 3, 64);
    const float radius = std::max(aSettings.radius, 0.f);
    const auto ring = static_cast<std::size_t>(sides + 1); // the seam vertex twice, for the uvs
    // The extra room is for two caps, each a rim and a centre: 10 path vertices with 8 sides
    // reserve 90 + 18 + 2 = 110.
    PathMeshWriter w(aToLocal, static_cast<std::size_t>(n) * ring + 2 * ring + 2);

    // Angle 0 lies along the path normal and a quarter turn along up, so with 8 sides, side 2
    // points up. The caps use the same directions, so their rims meet the tube.
    auto ringDirection = [&](int aIndex, int aSide)
    {
        const float a = 6.2831853f * float(aSide) / float(sides);
        return aPath.GetNormal(aIndex) * std::cos(a) + PathUp(aPath, aIndex) * std::sin(a);
    };
    for (int i = 0; i < n; ++i)
    {
        const float v = aPath.Distances()[static_cast<std::size_t>(i)] * aSettings.tiling;
        for (int k = 0; k <= sides; ++k)
        {
            const Vector3 d = ringDirection(i, k);
            w.Add(aPath.GetPoint(i) + d * radius, d, {float(k) / float(sides), v});
        }
    }
    for (int i = 0; i + 1 < n; ++i)
        for (int k = 0; k < sides; ++k)
        {
            // Holds because the rings are the first vertices added, in order. With 8 sides a ring
            // has 9 vertices, so i = 2, k = 3 gives a = 21, b = 22, c = 30, d = 31.
            const auto a = static_cast<std::uint32_t>(std::size_t(i) * ring + std::size_t(k));
            const auto b = a + 1, c = a + static_cast<std::uint32_t>(ring), d = c + 1;
            w.Triangle(a, b, c);
            w.Triangle(b, d, c);
        }
    if (aSettings.caps && !aPath.IsClosed() && n >= 2)
        for (const int end : {0, n - 1})
        {
            const Vector3 out = end == 0 ? -aPath.GetTangent(end) : aPath.GetTangent(end);
            const auto centre = w.Add(aPath.GetPoint(end), out, {0.5f, 0.5f});
            // Read after the centre is added, so it is the index of the first rim vertex. The rim
            // is added anew because the cap needs the flat end normal.
            const auto first = static_cast<std::uint32_t>(w.positions.size());
            for (int k = 0; k <= sides; ++k)
            {
                const Vector3 d = ringDirection(end, k);
                w.Add(aPath.GetPoint(end) + d * radius, out, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
            }
            for (int k = 0; k < sides; ++k)
            {
                const auto a = first + static_cast<std::uint32_t>(k);
                // The two caps face opposite ways, so the fan runs in the opposite order at the
                // start.
                if (end == 0)
                    w.Triangle(centre, a + 1, a);
                else
                    w.Triangle(centre, a, a + 1);
            }
        }
    w.Into(aOut);
}

void PathMesh::Build(const VertexPath& aPath, const PathMeshSettings& aSettings, const Matrix4& aToLocal,
                     Mesh& aOut)
{
    if (aSettings.shape == PathMeshShape::Tube)
        BuildTube(aPath, aSettings, aToLocal, aOut);
    else
        BuildRoad(aPath, aSettings, aToLocal, aOut);
}

// No limits are declared here; the builders clamp sides to 3..64 and treat negative sizes as zero.
void PathMeshSettings::Reflect(TypeBuilder<PathMeshSettings>& aType)
{
    aType.Field("shape", &PathMeshSettings::shape)
        .Field("width", &PathMeshSettings::width)
        .Field("thickness", &PathMeshSettings::thickness)
        .Field("radius", &PathMeshSettings::radius)
        .Field("sides", &PathMeshSettings::sides)
        .Field("caps", &PathMeshSettings::caps)
        .Field("tiling", &PathMeshSettings::tiling);
}
} // namespace Anvil
