/*
 * Turns shape descriptions into Bullet collision shapes and swaps them on existing colliders.
 * BuildShape repairs bad numbers, applies the owner's scale and fills in the record's shape and
 * cached dimensions; meshes go on to BuildMesh, which validates the triangles first. SetShape
 * wraps that rebuild in a take-out, re-place and re-insert sequence, because the Bullet body holds
 * only a raw pointer to the shape the record owns.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/PhysicsWorldImpl.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <string>

namespace Anvil
{
namespace
{
// Half extents and radii are raised to this value, so a flat or zero-sized collider still has
// volume.
constexpr float kShapeMinExtent = 1e-4f;
} // namespace

ShapeDesc ShapeDesc::Box(const Vector3& aSize, const Vector3& aCenter)
{
    ShapeDesc d;
    d.type = ShapeType::Box;
    d.size = aSize;
    d.center = aCenter;
    return d;
}

ShapeDesc ShapeDesc::Sphere(float aRadius, const Vector3& aCenter)
{
    ShapeDesc d;
    d.type = ShapeType::Sphere;
    d.radius = aRadius;
    d.center = aCenter;
    return d;
}

ShapeDesc ShapeDesc::Capsule(float aRadius, float aHeight, int aDirection, const Vector3& aCenter)
{
    ShapeDesc d;
    d.type = ShapeType::Capsule;
    d.radius = aRadius;
    d.height = aHeight;
    d.direction = aDirection;
    d.center = aCenter;
    return d;
}

ShapeDesc ShapeDesc::Mesh(std::shared_ptr<const CollisionMesh> aMesh, bool aConvex)
{
    ShapeDesc d;
    d.type = ShapeType::Mesh;
    d.mesh = std::move(aMesh);
    d.convex = aConvex;
    return d;
}

void PhysicsWorld::Impl::BuildShape(Record& aRecord)
{
    Record& r = aRecord;
    // Users go before what they point into: the shape reads the triangle array, and the array
    // reads the mesh's memory.
    r.shape.reset();
    r.meshArray.reset();
    r.mesh.reset();
    r.offset = Vector3(0, 0, 0);
    r.primitive = Primitive::None;
    r.concave = false;

    // A reference, not a copy: repaired values are written back, so GetShape reports what was
    // really built.
    ShapeDesc& d = r.shapeDesc;
    if (!Finite(d.scale) || !Finite(d.center) || !Finite(d.size) || !std::isfinite(d.radius) ||
        !std::isfinite(d.height))
    {
        Log::Warning("shape of " + Describe(r) + " has a non-finite value; using a unit shape", kContext);
        d.scale = Vector3(1, 1, 1);
        d.center = Vector3(0, 0, 0);
        d.size = Vector3(1, 1, 1);
        d.radius = 0.5f;
        d.height = 2.f;
    }
    // Sizes use the absolute scale so that a mirrored owner gives no negative extents; the centre
    // offsets below keep the sign, which moves the shape to the mirrored side.
    const Vector3 scale = glm::abs(d.scale);
    const float maxScale = std::max({scale.x, scale.y, scale.z});
    switch (d.type)
    {
    case ShapeType::Box:
    {
        // Size (2, 1, 4) under scale (-1, 2, 1) gives half extents (1, 1, 2).
        r.halfExtents = glm::max(glm::abs(d.size) * scale * 0.5f, Vector3(kShapeMinExtent));
        r.shape = std::make_unique<btBoxShape>(ToBt(r.halfExtents));
        r.primitive = Primitive::Box;
        r.offset = d.center * d.scale;
        break;
    }
    case ShapeType::Sphere:
    {
        r.radius = std::max(std::fabs(d.radius) * maxScale, kShapeMinExtent);
        r.shape = std::make_unique<btSphereShape>(r.radius);
        r.primitive = Primitive::Sphere;
        r.offset = d.center * d.scale;
        break;
    }
    case ShapeType::Capsule:
    {
        if (d.direction < 0 || d.direction > 2)
        {
            Log::Warning("capsule of " + Describe(r) + " has direction " + std::to_string(d.direction) +
                             " (expected 0, 1 or 2); using 1 (Y)",
                         kContext);
            d.direction = 1;
        }
        r.axis = d.direction;
        // The modulo picks the two axes across the capsule: for axis 1 they are 2 and 0. With
        // radius 0.5, height 2 and scale (1, 3, 2), radial is 2, the radius 1 and the half segment
        // 2 * 3 * 0.5 - 1 = 2, which makes 6 units end to end.
        const float radial = std::max(scale[(r.axis + 1) % 3], scale[(r.axis + 2) % 3]);
        r.radius = std::max(std::fabs(d.radius) * radial, kShapeMinExtent);
        // A height below the diameter clamps the segment to 0, leaving a sphere.
        r.halfSegment = std::max(0.f, std::fabs(d.height) * scale[r.axis] * 0.5f - r.radius);
        const float segment = 2.f * r.halfSegment;
        if (r.axis == 0)
            r.shape = std::make_unique<btCapsuleShapeX>(r.radius, segment);
        else if (r.axis == 2)
            r.shape = std::make_unique<btCapsuleShapeZ>(r.radius, segment);
        else
            r.shape = std::make_unique<btCapsuleShape>(r.radius, segment);
        r.primitive = Primitive::Capsule;
        r.offset = d.center * d.scale;
        break;
    }
    case ShapeType::Mesh:
        BuildMesh(r);
        break;
    case ShapeType::None:
        break;
    }
    // Type None and meshes turned down by BuildMesh arrive here without a shape; the body needs a
    // shape pointer either way, and primitive stays None.
    if (!r.shape) r.shape = std::make_unique<btEmptyShape>();
}

void PhysicsWorld::Impl::BuildMesh(Record& aRecord)
{
    Record& r = aRecord;
    const ShapeDesc& d = r.shapeDesc;
    const CollisionMesh* mesh = d.mesh.get();
    if (!mesh || mesh->vertices.empty() || mesh->indices.empty())
    {
        Log::Error("mesh of " + Describe(r) + " has no triangles; it collides with nothing", kContext);
        return;
    }
    if (mesh->indices.size() % 3 != 0)
    {
        Log::Error("mesh of " + Describe(r) + ": " + std::to_string(mesh->indices.size()) +
                       " indices is not a whole number of triangles; it collides with nothing",
                   kContext);
        return;
    }
    const std::size_t vertexCount = mesh->vertices.size();
    for (std::size_t i = 0; i < mesh->indices.size(); ++i)
        if (mesh->indices[i] >= vertexCount)
        {
            Log::Error("mesh of " + Describe(r) + ": index " + std::to_string(i) + " is " +
                           std::to_string(mesh->indices[i]) + ", past the " + std::to_string(vertexCount) +
                           " vertices; it collides with nothing",
                       kContext);
            return;
        }
    for (const Vector3& v : mesh->vertices)
        if (!Finite(v))
        {
            Log::Error("mesh of " + Describe(r) + " has a non-finite vertex; it collides with nothing",
                       kContext);
            return;
        }
    // Shared ownership keeps the vertex and index memory alive while the triangle array points
    // into it.
    r.mesh = d.mesh;
    if (d.convex)
    {
        auto hull = std::make_unique<btConvexHullShape>(&mesh->vertices[0].x, static_cast<int>(vertexCount),
                                                        static_cast<int>(sizeof(Vector3)));
        hull->setLocalScaling(ToBt(d.scale));
        hull->setMargin(0.005f);
        r.shape = std::move(hull);
    }
    else
    {
        static_assert(sizeof(std::uint32_t) == sizeof(int));
        // Bullet takes non-const pointers here, hence the casts; the vertex cast compiles only
        // while btScalar is float.
        r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh->indices.size() / 3),
            reinterpret_cast<int*>(const_cast<std::uint32_t*>(mesh->indices.data())),
            static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(vertexCount),
            const_cast<btScalar*>(&mesh->vertices[0].x), static_cast<int>(sizeof(Vector3)));
        // Scaling has to be set first, because the shape's constructor builds its bounding tree
        // from the scaled triangles.
        r.meshArray->setScaling(ToBt(d.scale));
        r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
        r.concave = true;
    }
    r.primitive = Primitive::Other;
}

void PhysicsWorld::SetShape(ColliderId aId, const ShapeDesc& aShape)
{
    Impl& s = *_impl;
    Record* r = s.Find(aId, "SetShape");
    if (!r) return;
    // Read before the rebuild, because BuildShape overwrites the offset between owner and body.
    const Vector3 position = s.OwnerPosition(*r);
    const Quaternion rotation = ToGlmRotation(r->body->getWorldTransform().getRotation());
    const bool wasIn = r->inWorld;
    s.Extract(*r);
    r->shapeDesc = aShape;
    s.BuildShape(*r);
    // BuildShape has freed the shape the body still pointed to, so the body is repointed before it
    // is used again.
    r->body->setCollisionShape(r->shape.get());
    s.ApplyType(*r);
    s.Place(*r, s.BodyTransform(*r, position, rotation), true);
    if (wasIn) s.Insert(*r);
}

// The pointer leads into the record, so its contents change with a later SetShape, Destroy or
// reuse of the slot.
const ShapeDesc* PhysicsWorld::GetShape(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetShape");
    return r ? &r->shapeDesc : nullptr;
}

} // namespace Anvil
