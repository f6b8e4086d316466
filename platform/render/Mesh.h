#pragma once
// Triangle mesh: per-vertex positions, normals, uvs and colours, and a list
// of triangle indices. Meshes are assets shared through std::shared_ptr;
// renderers hold them, backends cache their GPU copies by Id() and refresh
// them when Version() changes, and drop them once Watch() reads dead.
#include "platform/base/Lifetime.h"
#include "platform/base/Math.h"
#include "platform/render/Bounds.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Anvil
{
class Mesh
{
  public:
    Mesh();
    explicit Mesh(std::string aName);
    // A copy is a new mesh (own id) with the same data.
    Mesh(const Mesh& aOther);
    Mesh& operator=(const Mesh& aOther);

    [[nodiscard]] const std::string& GetName() const { return _name; }
    void SetName(std::string aName) { _name = std::move(aName); }

    [[nodiscard]] const std::vector<Vector3>& GetVertices() const { return _vertices; }
    [[nodiscard]] const std::vector<Vector3>& GetNormals() const { return _normals; }
    [[nodiscard]] const std::vector<Vector2>& GetUVs() const { return _uvs; }
    [[nodiscard]] const std::vector<Color>& GetColors() const { return _colors; }
    [[nodiscard]] const std::vector<std::uint32_t>& GetTriangles() const { return _triangles; }

    // Setting vertices recomputes the bounds; the other arrays must be empty
    // or as long as the vertex array (checked by Validate, before drawing).
    void SetVertices(std::vector<Vector3> aVertices);
    void SetNormals(std::vector<Vector3> aNormals);
    void SetUVs(std::vector<Vector2> aUVs);
    void SetColors(std::vector<Color> aColors);
    void SetTriangles(std::vector<std::uint32_t> aTriangles);
    // Exchanges the mesh's arrays with the caller's (bounds recomputed): a mesh rebuilt every
    // frame hands its buffers back and forth with its builder, so neither reallocates.
    void Swap(std::vector<Vector3>& aVertices, std::vector<Vector3>& aNormals, std::vector<Vector2>& aUVs,
              std::vector<Color>& aColors, std::vector<std::uint32_t>& aTriangles);
    // Every vertex gets aColor.
    void SetColor(const Color& aColor);
    void Clear();

    [[nodiscard]] std::size_t VertexCount() const { return _vertices.size(); }
    [[nodiscard]] std::size_t TriangleCount() const { return _triangles.size() / 3; }
    [[nodiscard]] const Bounds& GetBounds() const { return _bounds; }

    // Area-weighted smooth normals from the triangles.
    void RecalculateNormals();
    void RecalculateBounds();
    // Appends aOther transformed by aMatrix (positions and normals).
    void Append(const Mesh& aOther, const Matrix4& aMatrix = Matrix4(1.f));

    // False, with the reason in aWhy, when an attribute array has the wrong
    // length or an index points past the vertices.
    [[nodiscard]] bool Validate(std::string* aWhy = nullptr) const;

    // Meshes rebuilt every frame (particles, trails) ask the backend for a streaming buffer.
    void MarkDynamic() { _dynamic = true; }
    [[nodiscard]] bool IsDynamic() const { return _dynamic; }

    [[nodiscard]] std::uint64_t Id() const { return _id; }
    [[nodiscard]] std::uint32_t Version() const { return _version; }
    [[nodiscard]] LifeWatch Watch() const { return _lifetime.Watch(); }

  private:
    void Touch() { ++_version; }

    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<std::uint32_t> _triangles;
    Bounds _bounds;
    std::uint64_t _id;
    std::uint32_t _version = 1;
    bool _dynamic = false;
    Lifetime _lifetime;
};

// Ids shared by meshes and textures so one backend map key never collides.
std::uint64_t NextRenderResourceId();
} // namespace Anvil
