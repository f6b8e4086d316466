/*
 * Keeps a mesh's vertex arrays, index list and bounds, and edits them in bulk. Edits to the arrays
 * end in Touch(), which raises the version that tells a backend its GPU copy is stale, while the
 * id stays with the object for life. The setters accept arrays of mismatched length so that a mesh
 * can be filled one array at a time; Validate() checks the result once it is complete. Bounds are
 * derived from the vertices and refreshed whenever those change.
 */
#include "platform/render/Mesh.h"

#include <atomic>

namespace Anvil
{
// Pre-increment makes 1 the first id, and the atomic keeps ids distinct when resources are created
// on several threads.
std::uint64_t NextRenderResourceId()
{
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

Mesh::Mesh() : _id(NextRenderResourceId()) {}

Mesh::Mesh(std::string aName) : _name(std::move(aName)), _id(NextRenderResourceId()) {}

// The copy starts at version 1 with a lifetime of its own, so watches on the source say nothing
// about it.
Mesh::Mesh(const Mesh& aOther)
    : _name(aOther._name), _vertices(aOther._vertices), _normals(aOther._normals), _uvs(aOther._uvs),
      _colors(aOther._colors), _triangles(aOther._triangles), _bounds(aOther._bounds),
      _id(NextRenderResourceId()), _dynamic(aOther._dynamic)
{
}

// The id stays and the version rises, so a backend refreshes its cached copy instead of making a
// second one; self-assignment changes neither.
Mesh& Mesh::operator=(const Mesh& aOther)
{
    if (this == &aOther) return *this;
    _name = aOther._name;
    _vertices = aOther._vertices;
    _normals = aOther._normals;
    _uvs = aOther._uvs;
    _colors = aOther._colors;
    _triangles = aOther._triangles;
    _bounds = aOther._bounds;
    _dynamic = aOther._dynamic;
    Touch();
    return *this;
}

void Mesh::SetVertices(std::vector<Vector3> aVertices)
{
    _vertices = std::move(aVertices);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> aNormals)
{
    _normals = std::move(aNormals);
    Touch();
}

void Mesh::SetUVs(std::vector<Vector2> aUVs)
{
    _uvs = std::move(aUVs);
    Touch();
}

void Mesh::SetColors(std::vector<Color> aColors)
{
    _colors = std::move(aColors);
    Touch();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> aTriangles)
{
    _triangles = std::move(aTriangles);
    Touch();
}

// The caller gets the old contents back, not empty vectors, and has to clear them before building
// the next frame.
void Mesh::Swap(std::vector<Vector3>& aVertices, std::vector<Vector3>& aNormals, std::vector<Vector2>& aUVs,
                std::vector<Color>& aColors, std::vector<std::uint32_t>& aTriangles)
{
    _vertices.swap(aVertices);
    _normals.swap(aNormals);
    _uvs.swap(aUVs);
    _colors.swap(aColors);
    _triangles.swap(aTriangles);
    RecalculateBounds();
    Touch();
}

// Sized by the current vertex count, so it belongs after SetVertices().
void Mesh::SetColor(const Color& aColor)
{
    _colors.assign(_vertices.size(), aColor);
    Touch();
}

void Mesh::Clear()
{
    _vertices.clear();
    _normals.clear();
    _uvs.clear();
    _colors.clear();
    _triangles.clear();
    _bounds = {};
    Touch();
}

void Mesh::RecalculateNormals()
{
    std::vector<Vector3> normals(_vertices.size(), Vector3(0.f));
    for (std::size_t t = 0; t + 2 < _triangles.size(); t += 3)
    {
        const auto a = _triangles[t], b = _triangles[t + 1], c = _triangles[t + 2];
        // Validate() may not have run yet, so a bad index skips its triangle instead of reading
        // past the array.
        if (a >= _vertices.size() || b >= _vertices.size() || c >= _vertices.size()) continue;
        // Unnormalised cross product: larger triangles weigh more.
        const Vector3 n = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals)
    {
        const float len = glm::length(n);
        // A vertex in no usable triangle has a zero sum; dividing by its length would give NaN, so
        // it points up.
        n = len > Math::Epsilon ? n / len : Vector3(0, 1, 0);
    }
    _normals = std::move(normals);
    Touch();
}

void Mesh::RecalculateBounds()
{
    if (_vertices.empty())
    {
        _bounds = {};
        return;
    }
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (const auto& v : _vertices)
    {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    _bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::Append(const Mesh& aOther, const Matrix4& aMatrix)
{
    // Taken before any vertex is added: it is both the length to pad this mesh's arrays to and the
    // offset for incoming indices. With 4 vertices here, incoming index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns
    // (1, 1, 0) into (0.5, 1, 0) before normalising.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(aMatrix)));
    // Keep optional arrays aligned when only one side has them.
    auto pad = [&](auto& aMine, const auto& aTheirs, auto aDefault)
    {
        if (aMine.empty() && aTheirs.empty()) return;
        aMine.resize(base, aDefault);
        if (aTheirs.empty())
            aMine.resize(base + aOther._vertices.size(), aDefault);
        else
            aMine.insert(aMine.end(), aTheirs.begin(), aTheirs.end());
    };
    for (const auto& v : aOther._vertices)
        _vertices.push_back(Vector3(aMatrix * Vector4(v, 1.f)));
    if (!_normals.empty() || !aOther._normals.empty())
    {
        _normals.resize(base, Vector3(0, 1, 0));
        for (std::size_t i = 0; i < aOther._vertices.size(); ++i)
        {
            const Vector3 n = i < aOther._normals.size() ? aOther._normals[i] : Vector3(0, 1, 0);
            const Vector3 tn = normalMatrix * n;
            const float len = glm::length(tn);
            _normals.push_back(len > Math::Epsilon ? tn / len : Vector3(0, 1, 0));
        }
    }
    pad(_uvs, aOther._uvs, Vector2(0.f));
    pad(_colors, aOther._colors, Color::White());
    for (auto i : aOther._triangles)
        _triangles.push_back(base + i);
    RecalculateBounds();
    Touch();
}

// Stops at the first mismatch; aWhy is written only on failure.
bool Mesh::Validate(std::string* aWhy) const
{
    auto fail = [&](std::string aText)
    {
        if (aWhy) *aWhy = "mesh '" + _name + "': " + std::move(aText);
        return false;
    };
    const std::size_t n = _vertices.size();
    if (!_normals.empty() && _normals.size() != n)
        return fail(std::to_string(_normals.size()) + " normals for " + std::to_string(n) + " vertices");
    if (!_uvs.empty() && _uvs.size() != n)
        return fail(std::to_string(_uvs.size()) + " uvs for " + std::to_string(n) + " vertices");
    if (!_colors.empty() && _colors.size() != n)
        return fail(std::to_string(_colors.size()) + " colours for " + std::to_string(n) + " vertices");
    if (_triangles.size() % 3 != 0)
        return fail(std::to_string(_triangles.size()) + " indices is not a whole number of triangles");
    for (std::size_t i = 0; i < _triangles.size(); ++i)
        if (_triangles[i] >= n)
            return fail("index " + std::to_string(i) + " is " + std::to_string(_triangles[i]) + ", past " +
                        std::to_string(n) + " vertices");
    return true;
}
} // namespace Anvil
