/*
 * Generates low-poly triangle meshes from shape parameters. Shared() turns a description into a
 * text key, returns a mesh that is still alive under that key, and otherwise calls Build(), which
 * picks a shape function by name. The shape functions repair bad sizes, fill a Builder with
 * vertices and triangles, and end with Finish(), which moves the arrays into a Mesh. Triangle
 * winding is derived from the vertex normals, so a shape has to supply correct normals but may
 * list corners in either order. Unusable outlines and profiles give an empty mesh with a warning,
 * while an unknown name gives null and an error text.
 */
#include "platform/render/Primitives.h"

#include "platform/base/Context.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

namespace Anvil::Primitives
{
namespace
{
// Does double duty: it is the smallest extent a shape may have, and the distance below which two
// points count as one or a radius counts as lying on the axis.
constexpr float MinSize = 1e-4f;
constexpr float Pi = std::numbers::pi_v<float>;

// Collects one mesh. The three vertex arrays grow in step through Vertex(), so one index addresses
// a position, its normal and its uv; pushing to one of them alone would shift the rest.
struct Builder
{
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    // Returns the index of the new vertex, for use in Triangle() and Quad(). Vertices are not
    // merged: corners that need different normals or uvs are added once for each.
    std::uint32_t Vertex(const Vector3& aPosition, const Vector3& aNormal, const Vector2& aUV)
    {
        positions.push_back(aPosition);
        normals.push_back(aNormal);
        uvs.push_back(aUV);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // Adds the triangle so that it winds counter-clockwise around its vertices' normals.
    void Triangle(std::uint32_t aA, std::uint32_t aB, std::uint32_t aC)
    {
        const Vector3 n = glm::cross(positions[aB] - positions[aA], positions[aC] - positions[aA]);
        // The normals are summed because on curved shapes they differ from the face's own
        // direction, and only the side they point to matters here. A triangle without area gives 0
        // and keeps its order.
        if (glm::dot(n, normals[aA] + normals[aB] + normals[aC]) < 0.f) std::swap(aB, aC);
        indices.insert(indices.end(), {aA, aB, aC});
    }
    // The corners must run around the edge in either direction, since the split is along the
    // diagonal aA to aC. Each half is wound separately by Triangle().
    void Quad(std::uint32_t aA, std::uint32_t aB, std::uint32_t aC, std::uint32_t aD)
    {
        Triangle(aA, aB, aC);
        Triangle(aA, aC, aD);
    }
    // A flat face: centre, half axes aU and aV, normal aU x aV; its uvs span aUv.
    void Face(const Vector3& aCenter, const Vector3& aU, const Vector3& aV, const Rect& aUv = {0, 0, 1, 1})
    {
        // aU and aV must be non-zero and not parallel, or normalize() divides by zero. Callers
        // ensure this by passing extents through Positive().
        const Vector3 n = glm::normalize(glm::cross(aU, aV));
        const auto a = Vertex(aCenter - aU - aV, n, {aUv.x, aUv.y});
        const auto b = Vertex(aCenter + aU - aV, n, {aUv.x + aUv.width, aUv.y});
        const auto c = Vertex(aCenter + aU + aV, n, {aUv.x + aUv.width, aUv.y + aUv.height});
        const auto d = Vertex(aCenter - aU + aV, n, {aUv.x, aUv.y + aUv.height});
        Quad(a, b, c, d);
    }
    // Moves the arrays out, so the builder is spent afterwards and must not be used for a second
    // mesh.
    std::shared_ptr<Mesh> Finish(const char* aName)
    {
        auto mesh = std::make_shared<Mesh>(aName);
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

// Zero, negative, infinite and NaN inputs all become MinSize, so -2 gives 0.0001 and not a
// mirrored shape. This keeps later divisions by a size and normalised cross products away from
// zero.
float Positive(float aValue)
{
    return std::isfinite(aValue) ? std::max(aValue, MinSize) : MinSize;
}

// Texture rectangles for faces of the given world sizes, all at one scale, packed in shelves (tallest
// first) into the unit square with a gap between them; the shelf width that gives the largest scale wins.
std::vector<Rect> PackFaces(const std::vector<Vector2>& aSizes)
{
    constexpr float kMargin = 0.01f; // around the whole layout, in texture units
    float largest = 0.f;
    for (const Vector2& s : aSizes)
        largest = std::max({largest, s.x, s.y});
    // The gap is relative to the largest side, so it keeps its proportion whatever units the shape
    // uses.
    const float gap = largest * 0.04f; // world units, so it scales with the layout
    std::vector<std::size_t> order(aSizes.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Only the index list is sorted; positions are stored under the original index, so the result
    // lines up with aSizes. The stable sort keeps equal heights in input order, which makes the
    // layout repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return aSizes[a].y > aSizes[b].y; });
    std::vector<Vector2> at(aSizes.size()), bestAt;
    float bestScale = 0.f;
    float limit = 0.f;
    // Tries as shelf width the combined width of the first k + 1 faces. For six 1 x 1 faces the
    // gap is 0.04: a width of 1 stacks them 6.2 high, for a scale of 0.98 / 6.2 = 0.158, while
    // 2.04 gives three shelves of two, 3.08 high, for 0.318.
    for (std::size_t k = 0; k < order.size(); ++k)
    {
        limit += aSizes[order[k]].x + (k ? gap : 0.f);
        float x = 0.f, y = 0.f, row = 0.f, width = 0.f;
        for (std::size_t i : order)
        {
            // The first face of a shelf is placed even when it is wider than the limit, otherwise
            // it would never find a place. The small tolerance absorbs rounding, as x and limit
            // add the same widths in a different order.
            if (x > 0.f && x + aSizes[i].x > limit + 1e-6f)
            {
                y += row + gap;
                x = row = 0.f;
            }
            at[i] = {x, y};
            width = std::max(width, x + aSizes[i].x);
            x += aSizes[i].x + gap;
            row = std::max(row, aSizes[i].y);
        }
        // The longer side of the layout decides the scale, so both directions fit between the
        // margins and faces keep their proportions.
        const float scale = (1.f - 2.f * kMargin) / std::max({width, y + row, MinSize});
        if (scale > bestScale)
        {
            bestScale = scale;
            bestAt = at;
        }
    }
    std::vector<Rect> out;
    for (std::size_t i = 0; i < aSizes.size(); ++i)
        out.push_back({kMargin + bestAt[i].x * bestScale, kMargin + bestAt[i].y * bestScale,
                       aSizes[i].x * bestScale, aSizes[i].y * bestScale});
    return out;
}

// Point on a circle of radius aRadius around Y at angle aAngle, winding so
// that increasing angle runs counter-clockwise seen from +Y.
Vector3 Around(float aAngle, float aRadius, float aY)
{
    // Angle 0 points to +Z and a quarter turn to +X. With the sine and cosine of a polar angle as
    // aRadius and aY the result has unit length, which is how Sphere() and Capsule() get their
    // normals.
    return {aRadius * std::sin(aAngle), aY, aRadius * std::cos(aAngle)};
}

// Shoelace sum, positive for counter-clockwise polygons. The last point connects back to the
// first, so no closing point is needed. The unit square from (0,0) through (1,0), (1,1) and (0,1)
// sums to 2 and returns 1; reversed it returns -1.
float SignedArea(const std::vector<Vector2>& aPolygon)
{
    float a = 0.f;
    for (std::size_t i = 0, n = aPolygon.size(); i < n; ++i)
    {
        const Vector2& p = aPolygon[i];
        const Vector2& q = aPolygon[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// Twice the signed area of the triangle: positive when the path aA, aB, aC turns left, zero when
// the points are collinear.
float Cross2(const Vector2& aA, const Vector2& aB, const Vector2& aC)
{
    return (aB.x - aA.x) * (aC.y - aA.y) - (aB.y - aA.y) * (aC.x - aA.x);
}

// Expects a counter-clockwise triangle. Points on an edge or corner count as inside, so
// Triangulate() rejects an ear that another vertex merely touches.
bool InTriangle(const Vector2& aP, const Vector2& aA, const Vector2& aB, const Vector2& aC)
{
    return Cross2(aA, aB, aP) >= 0.f && Cross2(aB, aC, aP) >= 0.f && Cross2(aC, aA, aP) >= 0.f;
}

// Drops repeated consecutive points (and a closing point equal to the first).
std::vector<Vector2> CleanOutline(const std::vector<Vector2>& aOutline)
{
    std::vector<Vector2> out;
    for (const auto& p : aOutline)
        if (out.empty() || glm::length(p - out.back()) > MinSize) out.push_back(p);
    // Trims from the back so the first point stays where the caller put it. Fewer than three
    // points may remain, which Extrude() checks for.
    while (out.size() > 1 && glm::length(out.front() - out.back()) <= MinSize)
        out.pop_back();
    return out;
}
} // namespace

// Each face has its own four vertices, giving hard edges. Without aUnwrap all six faces show the
// whole texture; with it each gets a separate rectangle in proportion to its size.
std::shared_ptr<Mesh> Box(const Vector3& aSize, bool aUnwrap)
{
    const Vector3 h(Positive(aSize.x) * 0.5f, Positive(aSize.y) * 0.5f, Positive(aSize.z) * 0.5f);
    const Vector3 s = h * 2.f;
    std::vector<Rect> uv(6, Rect{0, 0, 1, 1});
    // The order of the sizes must match the Face() calls below: +x, -x, +y, -y, +z, -z. In each
    // pair the first number is the extent along that face's aU and the second along its aV.
    if (aUnwrap) uv = PackFaces({{s.z, s.y}, {s.z, s.y}, {s.x, s.z}, {s.x, s.z}, {s.x, s.y}, {s.x, s.y}});
    Builder b;
    b.Face({h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0}, uv[0]);
    b.Face({-h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, uv[1]);
    b.Face({0, h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z}, uv[2]);
    b.Face({0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, uv[3]);
    b.Face({0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0}, uv[4]);
    b.Face({0, 0, -h.z}, {-h.x, 0, 0}, {0, h.y, 0}, uv[5]);
    return b.Finish("Box");
}

std::shared_ptr<Mesh> Cylinder(float aRadius, float aHeight, int aSegments, bool aCaps, bool aUnwrap)
{
    const float r = Positive(aRadius), hh = Positive(aHeight) * 0.5f;
    const int segs = std::max(aSegments, 3);
    std::vector<Rect> uv(3, Rect{0, 0, 1, 1});
    // The side unrolls to a rectangle as wide as the circumference. Without caps only one
    // rectangle exists, so indices 1 and 2 may be read only in the caps branch.
    if (aUnwrap)
        uv = aCaps ? PackFaces({{2.f * Pi * r, 2.f * hh}, {2.f * r, 2.f * r}, {2.f * r, 2.f * r}})
                   : PackFaces({{2.f * Pi * r, 2.f * hh}});
    const auto in = [](const Rect& aRect, Vector2 aUv)
    { return Vector2(aRect.x + aUv.x * aRect.width, aRect.y + aUv.y * aRect.height); };
    Builder b;
    // Runs to segs inclusive: the last column repeats the first position with u = 1 instead of 0,
    // so the texture does not run backwards across the closing segment.
    for (int i = 0; i <= segs; ++i)
    {
        const float u = float(i) / float(segs);
        const float a = u * 2.f * Pi;
        const Vector3 n = Around(a, 1.f, 0.f);
        b.Vertex(Around(a, r, -hh), n, in(uv[0], {u, 0}));
        b.Vertex(Around(a, r, hh), n, in(uv[0], {u, 1}));
    }
    for (int i = 0; i < segs; ++i)
    {
        // Each column is a bottom and a top vertex, so k and k + 1 are this column and k + 2 and k
        // + 3 the next.
        const auto k = static_cast<std::uint32_t>(i * 2);
        b.Quad(k, k + 2, k + 3, k + 1);
    }
    if (aCaps)
        for (float side : {1.f, -1.f})
        {
            const Rect& face = uv[side > 0.f ? 1 : 2];
            const Vector3 n(0, side, 0);
            const auto centre = b.Vertex({0, side * hh, 0}, n, in(face, {0.5f, 0.5f}));
            // Caps repeat the rim with a straight up or down normal, since sharing the side's
            // vertices would shade the edge round. Their uvs come from the position, so the rim
            // needs no doubled seam and the last triangle wraps with the modulo.
            const auto first = static_cast<std::uint32_t>(b.positions.size());
            for (int i = 0; i < segs; ++i)
            {
                const float a = float(i) / float(segs) * 2.f * Pi;
                const Vector3 p = Around(a, r, side * hh);
                b.Vertex(p, n, in(face, {0.5f + p.x / (2 * r), 0.5f + p.z / (2 * r)}));
            }
            for (int i = 0; i < segs; ++i)
                b.Triangle(centre, first + static_cast<std::uint32_t>(i),
                           first + static_cast<std::uint32_t>((i + 1) % segs));
        }
    return b.Finish("Cylinder");
}

namespace
{
// Latitude rows from the top pole down; each row has segs + 1 vertices (the
// seam is doubled for the uvs). Consecutive rows are joined, with single
// triangles next to the poles.
void JoinRows(Builder& aB, int aRows, int aSegs)
{
    // Vertex i of a row is at row * stride + i, counted from index 0, so the rows must be the
    // first vertices in the builder.
    const auto stride = static_cast<std::uint32_t>(aSegs + 1);
    for (int row = 0; row + 1 < aRows; ++row)
        for (int i = 0; i < aSegs; ++i)
        {
            const auto a = static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(i);
            const auto c = a + stride;
            // All vertices of a pole row share one position, so half of each quad there would have
            // no area. The pole still has one vertex per column so that each triangle has its own
            // u.
            if (row == 0)
                aB.Triangle(a, c, c + 1);
            else if (row + 2 == aRows)
                aB.Triangle(a, c, a + 1);
            else
                aB.Quad(a, c, c + 1, a + 1);
        }
}
} // namespace

std::shared_ptr<Mesh> Sphere(float aRadius, int aSegments, int aRings)
{
    const float r = Positive(aRadius);
    // At least two rings are needed for a row between the poles. With 16 segments and 8 rings
    // there are 9 x 17 = 153 vertices and 16 + 6 x 32 + 16 = 224 triangles.
    const int segs = std::max(aSegments, 3), rings = std::max(aRings, 2);
    Builder b;
    for (int row = 0; row <= rings; ++row)
    {
        const float v = float(row) / float(rings);
        const float phi = v * Pi;
        for (int i = 0; i <= segs; ++i)
        {
            const float u = float(i) / float(segs);
            const Vector3 n = Around(u * 2.f * Pi, std::sin(phi), std::cos(phi));
            b.Vertex(n * r, n, {u, 1.f - v});
        }
    }
    JoinRows(b, rings + 1, segs);
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Plane(const Vector2& aSize, int aSubdivisions)
{
    const Vector2 size(Positive(aSize.x), Positive(aSize.y));
    // The upper bound matters because the vertex count grows with the square: 256 subdivisions
    // already make 257 x 257 = 66049 vertices.
    const int n = std::clamp(aSubdivisions, 1, 256);
    Builder b;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
        {
            const Vector2 uv(float(x) / float(n), float(z) / float(n));
            b.Vertex({(uv.x - 0.5f) * size.x, 0.f, (uv.y - 0.5f) * size.y}, {0, 1, 0}, uv);
        }
    const auto stride = static_cast<std::uint32_t>(n + 1);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
        {
            const auto a = static_cast<std::uint32_t>(z) * stride + static_cast<std::uint32_t>(x);
            // This order runs clockwise seen from above; the upward normals make Triangle()
            // reverse it.
            b.Quad(a, a + 1, a + stride + 1, a + stride);
        }
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Quad(const Vector2& aSize)
{
    Builder b;
    // aU points to -x so that the normal, aU x aV, points to -Z, towards a camera that looks along
    // +Z.
    b.Face({0, 0, 0}, {-Positive(aSize.x) * 0.5f, 0, 0}, {0, Positive(aSize.y) * 0.5f, 0});
    // Face() put u = 0 at +x; a quad reads left to right for a camera looking along +Z.
    for (auto& uv : b.uvs)
        uv.x = 1.f - uv.x;
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> Capsule(float aRadius, float aHeight, int aSegments, int aRings)
{
    const float r = Positive(aRadius);
    // aHeight is the full height including both caps. One smaller than the diameter is raised to
    // it: radius 0.5 with height 0.6 gives half = 0.5 and body = 0, a sphere.
    const float half = std::max(Positive(aHeight), 2.f * r) * 0.5f;
    const float body = half - r; // half length of the straight part
    const int segs = std::max(aSegments, 3), rings = std::max(aRings, 1);
    Builder b;
    // Top cap rows 0..rings (equator last), then the bottom cap from its equator.
    const int rows = 2 * (rings + 1);
    for (int row = 0; row < rows; ++row)
    {
        const bool top = row <= rings;
        // The bottom cap repeats the equator's angle, so the two equator rows differ only in
        // height and the quads between them form the straight part. With rings = 2, k runs 0, 1,
        // 2, 2, 3, 4, which is 0, 45, 90, 90, 135 and 180 degrees.
        const int k = top ? row : row - 1;
        const float phi = float(k) / float(2 * rings) * Pi;
        const float y = r * std::cos(phi) + (top ? body : -body);
        // v follows the height, from 0 at the bottom tip to 1 at the top, so the straight part
        // takes its proper share of the texture.
        const float v = 1.f - (half - y) / (2.f * half);
        for (int i = 0; i <= segs; ++i)
        {
            const float u = float(i) / float(segs);
            const Vector3 n = Around(u * 2.f * Pi, std::sin(phi), std::cos(phi));
            b.Vertex({n.x * r, y, n.z * r}, n, {u, v});
        }
    }
    JoinRows(b, rows, segs);
    return b.Finish("Capsule");
}

// Turns a profile of (radius, height) points around Y. The surface faces right of the direction of
// travel, so a profile listed from bottom to top faces outwards and one listed downwards faces the
// axis.
std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& aProfile, int aSegments, bool aCaps)
{
    std::vector<Vector2> profile;
    for (const Vector2& p : aProfile)
    {
        // Negative radii are pulled to the axis and non-finite numbers become 0 before the
        // distance test, so no NaN reaches the lengths below.
        const Vector2 q(std::isfinite(p.x) ? std::max(p.x, 0.f) : 0.f, std::isfinite(p.y) ? p.y : 0.f);
        if (profile.empty() || glm::length(q - profile.back()) > MinSize) profile.push_back(q);
    }
    // A profile that ends where it began is already a closed tube, and caps would put discs inside
    // it. This has to be decided before the cap points are added.
    const bool ring = profile.size() > 2 && glm::length(profile.front() - profile.back()) <= MinSize * 10.f;
    bool offAxis = false;
    for (const Vector2& p : profile)
        offAxis = offAxis || p.x > MinSize;
    if (profile.size() < 2 || !offAxis)
    {
        Log::Warning("Render ► lathe needs a profile of at least two distinct points off the axis, got " +
                     std::to_string(profile.size()) + " distinct points");
        return std::make_shared<Mesh>("Lathe");
    }
    // Caps are the spans from the axis to the first point and from the last point back to it.
    if (aCaps && !ring)
    {
        // With caps, (1,0), (1,2) becomes (0,0), (1,0), (1,2), (0,2). The length is then 4, and v
        // covers 0 to 0.25 on the bottom, to 0.75 on the wall and to 1 on the top.
        if (profile.front().x > MinSize) profile.insert(profile.begin(), Vector2(0.f, profile.front().y));
        if (profile.back().x > MinSize) profile.push_back(Vector2(0.f, profile.back().y));
    }
    const int segs = std::max(aSegments, 3);
    float length = 0.f;
    for (std::size_t k = 0; k + 1 < profile.size(); ++k)
        length += glm::length(profile[k + 1] - profile[k]);
    Builder b;
    float run = 0.f;
    for (std::size_t k = 0; k + 1 < profile.size(); ++k)
    {
        const Vector2 p = profile[k], q = profile[k + 1];
        const Vector2 d = q - p;
        const float len = glm::length(d);
        // len cannot be zero: near-duplicate points were dropped above, and a cap point is added
        // only when it is more than MinSize away.
        const Vector2 n2 = Vector2(d.y, -d.x) / len; // right of travel in (radius, height)
        const float v0 = run / length, v1 = (run + len) / length;
        run += len;
        // Each span gets its own two rings of vertices, so the shading is smooth around the axis
        // but has a hard edge at every profile point.
        const auto first = static_cast<std::uint32_t>(b.positions.size());
        for (int i = 0; i <= segs; ++i)
        {
            const float u = float(i) / float(segs);
            const float a = u * 2.f * Pi;
            const Vector3 n = Around(a, n2.x, n2.y);
            b.Vertex(Around(a, p.x, p.y), n, {u, v0});
            b.Vertex(Around(a, q.x, q.y), n, {u, v1});
        }
        for (int i = 0; i < segs; ++i)
        {
            const auto k0 = first + static_cast<std::uint32_t>(i * 2);
            // A span touching the axis closes into a fan of single triangles.
            if (p.x > MinSize) b.Triangle(k0, k0 + 2, k0 + 3);
            if (q.x > MinSize) b.Triangle(k0, k0 + 3, k0 + 1);
        }
    }
    return b.Finish("Lathe");
}

// Ear clipping: cuts off a convex corner that contains no other vertex until a triangle is left.
// Indices refer to aPolygon, and the triangles wind the way the polygon does. The square (0,0),
// (1,0), (1,1), (0,1) gives 3, 0, 1 and then 1, 2, 3. The result is empty for fewer than three
// points or when no ear can be found.
std::vector<std::uint32_t> Triangulate(const std::vector<Vector2>& aPolygon)
{
    std::vector<std::uint32_t> out;
    const std::size_t n = aPolygon.size();
    if (n < 3) return out;
    // Work on a counter-clockwise copy of the index ring.
    std::vector<std::uint32_t> ring(n);
    const bool ccw = SignedArea(aPolygon) >= 0.f;
    for (std::size_t i = 0; i < n; ++i)
        ring[i] = static_cast<std::uint32_t>(ccw ? i : n - 1 - i);
    std::size_t guard = 0;
    // Each pass removes one vertex or returns, so guard is only a backstop against an endless
    // loop.
    while (ring.size() > 3 && guard++ < n * n)
    {
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size(); ++i)
        {
            const std::size_t m = ring.size();
            const auto ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            const Vector2 &a = aPolygon[ia], &b = aPolygon[ib], &c = aPolygon[ic];
            const float turn = Cross2(a, b, c);
            if (turn <= 0.f)
            {
                // A collinear vertex adds nothing; drop it so the loop cannot stall on it.
                if (std::fabs(turn) <= 1e-9f)
                {
                    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                    clipped = true;
                    break;
                }
                // A right turn in a counter-clockwise ring is a reflex corner, which cannot be an
                // ear.
                continue;
            }
            bool ear = true;
            for (auto j : ring)
                if (j != ia && j != ib && j != ic && InTriangle(aPolygon[j], a, b, c))
                {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            // A clockwise polygon was walked backwards, so two indices are swapped to restore its
            // own winding.
            if (ccw)
                out.insert(out.end(), {ia, ib, ic});
            else
                out.insert(out.end(), {ia, ic, ib});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // The scan starts over after a removal, because erasing shifts the ring and changes
            // the neighbours' corners.
            break;
        }
        if (!clipped) return {}; // self-intersecting or degenerate
    }
    // The remaining three vertices may be collinear, in which case no triangle is added.
    if (ring.size() == 3 && Cross2(aPolygon[ring[0]], aPolygon[ring[1]], aPolygon[ring[2]]) > 0.f)
    {
        if (ccw)
            out.insert(out.end(), {ring[0], ring[1], ring[2]});
        else
            out.insert(out.end(), {ring[0], ring[2], ring[1]});
    }
    return out;
}

// The outline lies in XY and is extruded along Z, centred on 0. It may run in either direction and
// need not repeat its first point.
std::shared_ptr<Mesh> Extrude(const std::vector<Vector2>& aOutline, float aDepth, bool aCaps)
{
    const std::vector<Vector2> outline = CleanOutline(aOutline);
    if (outline.size() < 3)
    {
        Log::Warning("Render ► extrusion needs an outline of at least three distinct points, got " +
                     std::to_string(outline.size()));
        return std::make_shared<Mesh>("Extrusion");
    }
    if (std::fabs(SignedArea(outline)) < MinSize * MinSize)
    {
        Log::Warning("Render ► extrusion outline encloses no area");
        return std::make_shared<Mesh>("Extrusion");
    }
    const float hd = Positive(aDepth) * 0.5f;
    // Right of travel is outside for a counter-clockwise outline and inside for a clockwise one;
    // the sign turns the wall normals outwards in both cases.
    const float sign = SignedArea(outline) >= 0.f ? 1.f : -1.f;
    Vector2 lo = outline[0], hi = outline[0];
    float perimeter = 0.f;
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        lo = glm::min(lo, outline[i]);
        hi = glm::max(hi, outline[i]);
        perimeter += glm::length(outline[(i + 1) % outline.size()] - outline[i]);
    }
    Builder b;
    float run = 0.f;
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        const Vector2 p = outline[i], q = outline[(i + 1) % outline.size()];
        const Vector2 e = q - p;
        const float len = glm::length(e);
        const Vector3 n = Vector3(e.y, -e.x, 0.f) * (sign / len);
        const float u0 = run / perimeter, u1 = (run + len) / perimeter;
        run += len;
        // Walls do not share vertices, so each outline corner stays sharp. u advances by the
        // distance along the outline, so the texture is not stretched on long edges.
        const auto a = b.Vertex({p, -hd}, n, {u0, 0});
        const auto c = b.Vertex({q, -hd}, n, {u1, 0});
        const auto d = b.Vertex({q, hd}, n, {u1, 1});
        const auto f = b.Vertex({p, hd}, n, {u0, 1});
        b.Quad(a, c, d, f);
    }
    if (aCaps)
    {
        const auto tris = Triangulate(outline);
        if (tris.empty()) Log::Warning("Render ► extrusion outline cannot be triangulated; caps left open");
        // Cap uvs stretch the outline's bounding box over the unit square; the minimum prevents a
        // division by zero.
        const Vector2 span = glm::max(hi - lo, Vector2(MinSize));
        for (float side : {1.f, -1.f})
        {
            const auto first = static_cast<std::uint32_t>(b.positions.size());
            for (const auto& p : outline)
                b.Vertex({p, side * hd}, {0, 0, side}, (p - lo) / span);
            // The same triangle list serves both caps; Triangle() turns it over for the back one,
            // whose normal points to -Z.
            for (std::size_t t = 0; t + 2 < tris.size(); t += 3)
                b.Triangle(first + tris[t], first + tris[t + 1], first + tris[t + 2]);
        }
    }
    return b.Finish("Extrusion");
}

// Returns null only for an unknown name, and aError is written only then. A rejected outline or
// profile still returns a mesh, just an empty one.
std::shared_ptr<Mesh> Build(const PrimitiveDesc& aDesc, std::string* aError)
{
    std::shared_ptr<Mesh> mesh;
    const std::string& p = aDesc.primitive;
    if (p == "box" || p == "cube")
        mesh = Box(aDesc.size, aDesc.unwrap);
    else if (p == "cylinder")
        mesh = Cylinder(aDesc.radius, aDesc.height, aDesc.segments, aDesc.caps, aDesc.unwrap);
    else if (p == "sphere")
        mesh = Sphere(aDesc.radius, aDesc.segments, aDesc.rings);
    else if (p == "plane")
        mesh = Plane({aDesc.size.x, aDesc.size.z}, aDesc.subdivisions);
    else if (p == "quad")
        mesh = Quad({aDesc.size.x, aDesc.size.y});
    else if (p == "capsule")
        mesh = Capsule(aDesc.radius, aDesc.height, aDesc.segments, std::max(aDesc.rings / 2, 1));
    else if (p == "extrusion" || p == "extrude")
        mesh = Extrude(aDesc.outline, aDesc.depth, aDesc.caps);
    else if (p == "lathe")
        mesh = Lathe(aDesc.profile, aDesc.segments, aDesc.caps);
    else
    {
        if (aError)
            *aError = "unknown primitive '" + p +
                      "' (expected box, cube, cylinder, sphere, plane, quad, capsule, extrusion or lathe)";
        return nullptr;
    }
    if (aDesc.hasColor) mesh->SetColor(aDesc.color);
    return mesh;
}
// Equal descriptions get the same Mesh object, so changing the returned mesh changes it for all
// its holders. Use Build() for a private copy.
std::shared_ptr<Mesh> Shared(const PrimitiveDesc& aDesc, std::string* aError)
{
    struct MeshCache
    {
        // Weak pointers, so the cache does not keep a mesh alive: it goes with its last user and
        // is built again on the next request.
        std::map<std::string, std::weak_ptr<Mesh>> byKey;
    };
    auto& cache = Context::Current().Get<MeshCache>().byKey;
    // Every field that affects the mesh has to be part of the key, or different shapes would share
    // one mesh; a new field in the description must be added here too. The separators keep
    // neighbouring numbers from running together.
    std::ostringstream key;
    key << aDesc.primitive << '|' << aDesc.size.x << ',' << aDesc.size.y << ',' << aDesc.size.z << '|'
        << aDesc.radius << '|' << aDesc.height << '|' << aDesc.segments << '|' << aDesc.rings << '|'
        << aDesc.subdivisions << '|' << aDesc.depth << '|' << aDesc.caps << '|' << aDesc.unwrap << '|';
    for (const auto& p : aDesc.outline)
        key << p.x << ',' << p.y << ';';
    key << '|';
    for (const auto& p : aDesc.profile)
        key << p.x << ',' << p.y << ';';
    if (aDesc.hasColor)
        key << '|' << aDesc.color.r << ',' << aDesc.color.g << ',' << aDesc.color.b << ',' << aDesc.color.a;
    auto& slot = cache[key.str()];
    if (auto alive = slot.lock()) return alive;
    auto mesh = Build(aDesc, aError);
    // After a failed build the slot holds nothing, so the next call tries again and reports the
    // error again.
    slot = mesh;
    return mesh;
}
} // namespace Anvil::Primitives

namespace Anvil
{
// The names listed here must match those Build() handles. The shape functions enforce the lower
// bounds on counts themselves for direct callers, but the upper bounds on segments and rings exist
// only here.
void PrimitiveDesc::Reflect(TypeBuilder<PrimitiveDesc>& aType)
{
    // Bounds keep a mesh low-poly and its build quick (ear clipping is cubic in the outline).
    aType
        .Field("primitive", &PrimitiveDesc::primitive,
               FieldLimits::OneOf({"box", "cube", "cylinder", "sphere", "plane", "quad", "capsule",
                                   "extrusion", "extrude", "lathe"}))
        .Field("size", &PrimitiveDesc::size)
        .Field("radius", &PrimitiveDesc::radius)
        .Field("height", &PrimitiveDesc::height)
        .Field("segments", &PrimitiveDesc::segments, FieldLimits::Range(3, 256))
        .Field("rings", &PrimitiveDesc::rings, FieldLimits::Range(2, 128))
        .Field("subdivisions", &PrimitiveDesc::subdivisions, FieldLimits::Range(1, 256))
        .Field("outline", &PrimitiveDesc::outline, FieldLimits::Elements(256))
        .Field("depth", &PrimitiveDesc::depth)
        .Field("profile", &PrimitiveDesc::profile, FieldLimits::Elements(256))
        .Field("caps", &PrimitiveDesc::caps)
        .Field("unwrap", &PrimitiveDesc::unwrap)
        .Field("hasColor", &PrimitiveDesc::hasColor)
        .Field("color", &PrimitiveDesc::color);
}
} // namespace Anvil
