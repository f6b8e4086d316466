#pragma once
// Meshes generated along a vertex path: a road (a flat strip, or a slab with
// a thickness) and a tube.
//
// The road lies across the path's normal, facing the path's up axis (the
// ground-plane up for a flat path), `width` wide; with a thickness it gets a
// bottom and two sides. The tube is a ring of `sides` vertices round every
// path vertex, `radius` out, with flat caps on an open path. Vertices are
// given in the space aToLocal maps world points into (the mesh holder's
// world-to-local matrix), with normals, and uvs whose v runs `tiling` times
// per unit of path length. Triangles wind counter-clockwise round their
// outward normal, like the primitives. The mesh given is cleared and refilled,
// so a holder keeps one mesh (and its GPU buffer) across rebuilds.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"

namespace Anvil
{
class Mesh;
class VertexPath;

enum class PathMeshShape
{
    Road,
    Tube,
};

struct PathMeshSettings
{
    PathMeshShape shape = PathMeshShape::Road;
    float width = 0.4f;    // road, across
    float thickness = 0.f; // road; 0 gives a one-sided strip facing up
    float radius = 0.1f;   // tube
    int sides = 8;         // tube, vertices round each ring (3..64)
    bool caps = true;      // tube ends on an open path
    float tiling = 1.f;    // v per unit of length
    static void Reflect(TypeBuilder<PathMeshSettings>& aType);
};

namespace PathMesh
{
void BuildRoad(const VertexPath& aPath, const PathMeshSettings& aSettings, const Matrix4& aToLocal,
               Mesh& aOut);
void BuildTube(const VertexPath& aPath, const PathMeshSettings& aSettings, const Matrix4& aToLocal,
               Mesh& aOut);
// The shape aSettings names.
void Build(const VertexPath& aPath, const PathMeshSettings& aSettings, const Matrix4& aToLocal, Mesh& aOut);
} // namespace PathMesh
} // namespace Anvil
