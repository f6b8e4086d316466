#pragma once
// Mesh generators for the low-poly models built in data.
//
// Every generator centres its shape on the origin (an extrusion keeps its
// outline's coordinates, a lathe its profile's), gives flat-shaded faces
// their own vertices (smooth surfaces share them), fills normals and uvs,
// and winds each triangle counter-clockwise around its outward normal.
// Sizes are in world units; bad sizes are clamped to a small positive value.
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace Anvil
{
// A primitive as designer data names it: {"primitive": "box", "size": [1,2,3]}.
struct PrimitiveDesc
{
    std::string primitive = "box"; // box, cube, cylinder, sphere, plane, quad, capsule, extrusion, lathe
    Vector3 size{1.f, 1.f, 1.f};   // box; plane and quad use x and z / x and y
    float radius = 0.5f;           // cylinder, sphere, capsule
    float height = 1.f;            // cylinder; capsule (whole height, caps included)
    int segments = 16;             // around the axis (low poly)
    int rings = 8;                 // sphere latitude bands; a capsule gets half per cap
    int subdivisions = 1;          // plane
    std::vector<Vector2> outline;  // extrusion: outline in the XY plane
    float depth = 0.1f;            // extrusion along Z
    std::vector<Vector2> profile;  // lathe: (radius, height) points, bottom to top along the outside
    bool caps = true;              // cylinder, extrusion, lathe
    bool unwrap = false;           // box, cylinder: every face its own part of the texture (for painting)
    bool hasColor = false;         // when set, every vertex gets color
    Color color;

    static void Reflect(TypeBuilder<PrimitiveDesc>& aType);
};

namespace Primitives
{
// Every face shows the whole texture, unless aUnwrap: then the faces share it, each in a part
// of its own at one scale for all (square texels everywhere), apart by a small gap.
std::shared_ptr<Mesh> Box(const Vector3& aSize = {1.f, 1.f, 1.f}, bool aUnwrap = false);
// Axis along Y. aUnwrap as for Box: the side and each cap in parts of their own.
std::shared_ptr<Mesh> Cylinder(float aRadius = 0.5f, float aHeight = 1.f, int aSegments = 24,
                               bool aCaps = true, bool aUnwrap = false);
std::shared_ptr<Mesh> Sphere(float aRadius = 0.5f, int aSegments = 24, int aRings = 12);
// In the XZ plane facing +Y, aSubdivisions quads along each side.
std::shared_ptr<Mesh> Plane(const Vector2& aSize = {1.f, 1.f}, int aSubdivisions = 1);
// In the XY plane facing -Z (towards a camera looking along +Z).
std::shared_ptr<Mesh> Quad(const Vector2& aSize = {1.f, 1.f});
// Axis along Y; aHeight is the whole height and is at least 2 * aRadius.
std::shared_ptr<Mesh> Capsule(float aRadius = 0.5f, float aHeight = 2.f, int aSegments = 24, int aRings = 6);
// A prism: aOutline (a simple polygon in XY, either winding) swept from
// z = -aDepth/2 to +aDepth/2; aCaps closes both ends. Fewer than three
// distinct points give an empty mesh and a warning.
std::shared_ptr<Mesh> Extrude(const std::vector<Vector2>& aOutline, float aDepth, bool aCaps = true);
// A solid of revolution about Y: aProfile's (radius, height) points swept round in aSegments steps
// (pots, shades, cones, tyres). Each profile span faces right of its direction of travel, so a
// profile climbing the outside faces out and one coming back down the inside faces in; the shading
// is smooth round the axis and creased at the profile's points. aCaps closes an end off the axis
// with a disc; a profile that ends where it starts is a closed ring and gets no caps. Fewer than two
// distinct points, or a profile with no span off the axis, give an empty mesh and a warning.
std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& aProfile, int aSegments = 16, bool aCaps = true);

// The mesh aDesc names, or nullptr with the reason in aError for an unknown primitive.
std::shared_ptr<Mesh> Build(const PrimitiveDesc& aDesc, std::string* aError = nullptr);
// Like Build, but equal descriptions share one mesh while anyone holds it
// (two hundred identical boards are one GPU buffer). Do not edit a shared mesh.
std::shared_ptr<Mesh> Shared(const PrimitiveDesc& aDesc, std::string* aError = nullptr);

// Triangle indices of a simple polygon (ear clipping), in the polygon's own
// winding; empty when it cannot be triangulated.
std::vector<std::uint32_t> Triangulate(const std::vector<Vector2>& aPolygon);
} // namespace Primitives
} // namespace Anvil
