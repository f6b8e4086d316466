#include "platform/physics/PhysicsWorld.h"

#include "platform/base/Log.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/RayShapes.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace Anvil
{
namespace PhysicsDetail
{
enum class Primitive : std::uint8_t
{
    None, // no collision at all
    Box,  // exact ray tests of our own
    Sphere,
    Capsule,
    Other, // meshes and hulls: Bullet's own ray test
};

struct Record
{
    ColliderId id;
    bool alive = false;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::shared_ptr<const CollisionMesh> mesh; // keeps the arrays meshArray points into
    ShapeDesc shapeDesc;
    BodyType type = BodyType::Static;
    BodyType simulated = BodyType::Static;
    bool isTrigger = false;
    bool enabled = true;
    bool inWorld = false;
    int layer = 0;
    float mass = 1.f;
    bool useGravity = true;
    float drag = 0.f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.f;
    void* userData = nullptr;
    std::string name;

    Vector3 offset{0, 0, 0}; // scaled shape centre in the owner's frame
    Primitive primitive = Primitive::None;
    bool concave = false;
    bool warnedConcave = false;
    Vector3 halfExtents{0, 0, 0};
    float radius = 0.f;
    float halfSegment = 0.f;
    int axis = 1;
    Vector3 stepVelocity{0, 0, 0}; // linear velocity going into the last step
};
} // namespace PhysicsDetail

using PhysicsDetail::Primitive;
using PhysicsDetail::Record;

namespace
{
constexpr std::string_view kContext = "Physics";
constexpr float kMinExtent = 1e-4f;
constexpr float kClipPad = 0.01f;

btVector3 ToBt(const Vector3& aV)
{
    return {aV.x, aV.y, aV.z};
}
Vector3 ToGlm(const btVector3& aV)
{
    return {aV.x(), aV.y(), aV.z()};
}
btQuaternion ToBt(const Quaternion& aQ)
{
    return {aQ.x, aQ.y, aQ.z, aQ.w};
}
Quaternion ToGlm(const btQuaternion& aQ)
{
    return Quaternion(aQ.w(), aQ.x(), aQ.y(), aQ.z());
}

bool Finite(const Vector3& aV)
{
    return std::isfinite(aV.x) && std::isfinite(aV.y) && std::isfinite(aV.z);
}
bool Finite(const Quaternion& aQ)
{
    return std::isfinite(aQ.x) && std::isfinite(aQ.y) && std::isfinite(aQ.z) && std::isfinite(aQ.w);
}

const Record* RecordOf(const btCollisionObject* aObject)
{
    return static_cast<const Record*>(aObject->getUserPointer());
}

std::string Describe(ColliderId aId)
{
    return "collider " + std::to_string(aId.slot) + ":" + std::to_string(aId.generation);
}

std::string Describe(const Record& aRecord)
{
    return aRecord.name.empty() ? Describe(aRecord.id) : "collider '" + aRecord.name + "'";
}

// Which pairs the broadphase hands on to contact generation.
struct PairFilter final : btOverlapFilterCallback
{
    bool needBroadphaseCollision(btBroadphaseProxy* aP0, btBroadphaseProxy* aP1) const override
    {
        if (!(aP0->m_collisionFilterGroup & aP1->m_collisionFilterMask) ||
            !(aP1->m_collisionFilterGroup & aP0->m_collisionFilterMask))
            return false;
        const Record* r0 = RecordOf(static_cast<const btCollisionObject*>(aP0->m_clientObject));
        const Record* r1 = RecordOf(static_cast<const btCollisionObject*>(aP1->m_clientObject));
        if (!r0 || !r1 || r0->primitive == Primitive::None || r1->primitive == Primitive::None) return false;
        if (r0->simulated == BodyType::Static && r1->simulated == BodyType::Static) return false;
        if (r0->isTrigger || r1->isTrigger) return true;
        return r0->simulated == BodyType::Dynamic || r1->simulated == BodyType::Dynamic;
    }
};

// Closest hit or every hit along one ray. The broadphase offers candidates
// through needsCollision: primitives are tested exactly right there, the rest
// (meshes, hulls) go on to Bullet's narrow ray test and come back through
// addSingleResult.
struct RayQuery final : btCollisionWorld::RayResultCallback
{
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 0};
    float length = 0.f;
    std::uint32_t mask = 0;
    bool hitTriggers = true;
    std::vector<PhysicsHit>* all = nullptr;

    mutable float bestDistance = std::numeric_limits<float>::infinity();
    mutable const Record* best = nullptr;
    mutable Vector3 bestNormal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* aProxy) const override
    {
        if (!(static_cast<std::uint32_t>(aProxy->m_collisionFilterGroup) & mask)) return false;
        const auto* object = static_cast<const btCollisionObject*>(aProxy->m_clientObject);
        const Record* r = RecordOf(object);
        if (r->isTrigger && !hitTriggers) return false;
        if (r->primitive == Primitive::Other) return true;
        if (r->primitive == Primitive::None) return false;

        const btTransform& t = object->getWorldTransform();
        const btMatrix3x3& basis = t.getBasis();
        const Vector3 localOrigin = ToGlm((ToBt(origin) - t.getOrigin()) * basis);
        const Vector3 localDirection = ToGlm(ToBt(direction) * basis);
        const float maxDistance = all ? length : std::min(length, bestDistance);
        float distance = 0.f;
        Vector3 normal{0, 0, 0};
        bool hit = false;
        switch (r->primitive)
        {
        case Primitive::Box:
            hit = RayShapes::Box(localOrigin, localDirection, r->halfExtents, maxDistance, distance, normal);
            break;
        case Primitive::Sphere:
            hit = RayShapes::Sphere(localOrigin, localDirection, r->radius, maxDistance, distance, normal);
            break;
        case Primitive::Capsule:
            hit = RayShapes::Capsule(localOrigin, localDirection, r->radius, r->halfSegment, r->axis,
                                     maxDistance, distance, normal);
            break;
        default:
            break;
        }
        if (hit) const_cast<RayQuery*>(this)->Offer(*r, distance, ToGlm(basis * ToBt(normal)));
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& aResult, bool aNormalInWorldSpace) override
    {
        const btCollisionObject* object = aResult.m_collisionObject;
        btVector3 n = aNormalInWorldSpace ? aResult.m_hitNormalLocal
                                          : object->getWorldTransform().getBasis() * aResult.m_hitNormalLocal;
        if (n.length2() > 0) n.normalize();
        Offer(*RecordOf(object), aResult.m_hitFraction * length, ToGlm(n));
        return all ? m_closestHitFraction : aResult.m_hitFraction;
    }

    void Offer(const Record& aRecord, float aDistance, const Vector3& aNormal)
    {
        if (all)
        {
            for (PhysicsHit& h : *all)
                if (h.collider == aRecord.id)
                {
                    if (aDistance < h.distance)
                    {
                        h.distance = aDistance;
                        h.normal = aNormal;
                    }
                    return;
                }
            PhysicsHit h;
            h.collider = aRecord.id;
            h.distance = aDistance;
            h.normal = aNormal;
            all->push_back(h);
            m_collisionObject = aRecord.body.get();
            return;
        }
        if (aDistance >= bestDistance) return;
        bestDistance = aDistance;
        best = &aRecord;
        bestNormal = aNormal;
        m_collisionObject = aRecord.body.get();
        m_closestHitFraction = length > 0 ? std::min(1.f, aDistance / length) : 0.f;
    }
};

// Rotated inertia tensor times aVector, for torques given as angular accelerations.
btVector3 WorldInertiaTimes(const btRigidBody& aBody, const btVector3& aVector)
{
    const btVector3& inv = aBody.getInvInertiaDiagLocal();
    const btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                            inv.z() > 0 ? 1 / inv.z() : 0);
    const btMatrix3x3& r = aBody.getWorldTransform().getBasis();
    const btVector3 local = aVector * r; // into body axes
    return r * (local * inertia);
}
} // namespace

struct PhysicsWorld::Impl
{
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    std::vector<std::unique_ptr<Record>> records;
    std::vector<std::uint32_t> freeSlots;
    ContactTracker tracker;
    std::array<std::uint32_t, PhysicsLayers::Count> layerMasks{};

    Impl()
    {
        layerMasks.fill(PhysicsLayers::All);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static objects sleep and keep their bounds; Teleport refreshes them.
        world.setForceUpdateAllAabbs(false);
    }

    ~Impl()
    {
        for (auto& r : records)
            if (r && r->inWorld) world.removeRigidBody(r->body.get());
    }

    Record* Find(ColliderId aId, const char* aWhat) const
    {
        if (aId.slot < records.size())
        {
            Record* r = records[aId.slot].get();
            if (r->alive && r->id == aId) return r;
        }
        Log::Warning(std::string(aWhat) + ": unknown or destroyed " + Describe(aId), kContext);
        return nullptr;
    }

    void BuildShape(Record& aRecord)
    {
        Record& r = aRecord;
        r.shape.reset();
        r.meshArray.reset();
        r.mesh.reset();
        r.offset = Vector3(0, 0, 0);
        r.primitive = Primitive::None;
        r.concave = false;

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
        const Vector3 scale = glm::abs(d.scale);
        const float maxScale = std::max({scale.x, scale.y, scale.z});
        switch (d.type)
        {
        case ShapeType::Box:
        {
            r.halfExtents = glm::max(glm::abs(d.size) * scale * 0.5f, Vector3(kMinExtent));
            r.shape = std::make_unique<btBoxShape>(ToBt(r.halfExtents));
            r.primitive = Primitive::Box;
            r.offset = d.center * d.scale;
            break;
        }
        case ShapeType::Sphere:
        {
            r.radius = std::max(std::fabs(d.radius) * maxScale, kMinExtent);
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
            const float radial = std::max(scale[(r.axis + 1) % 3], scale[(r.axis + 2) % 3]);
            r.radius = std::max(std::fabs(d.radius) * radial, kMinExtent);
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
        if (!r.shape) r.shape = std::make_unique<btEmptyShape>();
    }

    void BuildMesh(Record& aRecord)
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
                               std::to_string(mesh->indices[i]) + ", past the " +
                               std::to_string(vertexCount) + " vertices; it collides with nothing",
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
        r.mesh = d.mesh;
        if (d.convex)
        {
            auto hull = std::make_unique<btConvexHullShape>(
                &mesh->vertices[0].x, static_cast<int>(vertexCount), static_cast<int>(sizeof(Vector3)));
            hull->setLocalScaling(ToBt(d.scale));
            hull->setMargin(0.005f);
            r.shape = std::move(hull);
        }
        else
        {
            static_assert(sizeof(std::uint32_t) == sizeof(int));
            r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(mesh->indices.size() / 3),
                reinterpret_cast<int*>(const_cast<std::uint32_t*>(mesh->indices.data())),
                static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(vertexCount),
                const_cast<btScalar*>(&mesh->vertices[0].x), static_cast<int>(sizeof(Vector3)));
            r.meshArray->setScaling(ToBt(d.scale));
            r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
            r.concave = true;
        }
        r.primitive = Primitive::Other;
    }

    // Flags, mass and gravity from the record's settings.
    void ApplyType(Record& aRecord)
    {
        Record& r = aRecord;
        btRigidBody& b = *r.body;
        r.simulated = r.type;
        if (r.type == BodyType::Dynamic && r.concave)
        {
            if (!r.warnedConcave)
                Log::Warning(Describe(r) + ": a non-convex mesh cannot be dynamic; it moves as kinematic",
                             kContext);
            r.warnedConcave = true;
            r.simulated = BodyType::Kinematic;
        }
        else
            r.warnedConcave = false;
        int flags = b.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (r.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (r.simulated == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.setCollisionFlags(flags);
        if (r.simulated == BodyType::Dynamic)
        {
            btVector3 inertia(r.mass, r.mass, r.mass);
            if (r.primitive != Primitive::None) r.shape->calculateLocalInertia(r.mass, inertia);
            b.setMassProps(r.mass, inertia);
            b.updateInertiaTensor();
            b.setDamping(0, 0); // drag is ours, applied per step
            ApplyGravity(r);
        }
        else
        {
            b.setMassProps(0, btVector3(0, 0, 0));
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(btVector3(0, 0, 0));
        }
    }

    void ApplyGravity(Record& aRecord)
    {
        btRigidBody& b = *aRecord.body;
        if (aRecord.useGravity)
        {
            b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(world.getGravity());
        }
        else
        {
            b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(btVector3(0, 0, 0));
        }
    }

    void Insert(Record& aRecord)
    {
        Record& r = aRecord;
        ApplyType(r);
        world.addRigidBody(r.body.get(), static_cast<int>(1u << r.layer),
                           static_cast<int>(layerMasks[r.layer]));
        r.body->forceActivationState(r.simulated == BodyType::Static ? ISLAND_SLEEPING
                                                                     : DISABLE_DEACTIVATION);
        r.inWorld = true;
    }

    void Extract(Record& aRecord)
    {
        if (!aRecord.inWorld) return;
        world.removeRigidBody(aRecord.body.get());
        aRecord.inWorld = false;
    }

    // After a change the broadphase filter depends on: take the object out and put it back.
    void Refresh(Record& aRecord)
    {
        if (aRecord.inWorld)
        {
            Extract(aRecord);
            Insert(aRecord);
        }
        else
            ApplyType(aRecord);
    }

    btTransform BodyTransform(const Record& aRecord, const Vector3& aPosition,
                              const Quaternion& aRotation) const
    {
        const Quaternion q = glm::normalize(aRotation);
        return btTransform(ToBt(q), ToBt(aPosition + q * aRecord.offset));
    }

    void Place(Record& aRecord, const btTransform& aTransform, bool aTeleport)
    {
        btRigidBody& b = *aRecord.body;
        b.setWorldTransform(aTransform);
        if (aTeleport) b.setInterpolationWorldTransform(aTransform);
        if (aRecord.simulated == BodyType::Dynamic) b.updateInertiaTensor();
        if (aRecord.inWorld) world.updateSingleAabb(&b);
    }

    Vector3 OwnerPosition(const Record& aRecord) const
    {
        const btTransform& t = aRecord.body->getWorldTransform();
        return ToGlm(t.getOrigin()) - ToGlm(t.getRotation()) * aRecord.offset;
    }

    // Distance along the ray to where it leaves the bounds of everything in the world; negative when it
    // misses them.
    float ClipToWorld(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance) const
    {
        btVector3 lo, hi;
        broadphase.getBroadphaseAabb(lo, hi);
        float tMin = 0.f, tMax = aMaxDistance;
        lo -= btVector3(kClipPad, kClipPad, kClipPad);
        hi += btVector3(kClipPad, kClipPad, kClipPad);
        for (int i = 0; i < 3; ++i)
        {
            const float o = aOrigin[i], d = aDirection[i];
            if (std::fabs(d) < 1e-12f)
            {
                if (o < lo[i] || o > hi[i]) return -1.f;
                continue;
            }
            float t1 = (lo[i] - o) / d, t2 = (hi[i] - o) / d;
            if (t1 > t2) std::swap(t1, t2);
            tMin = std::max(tMin, t1);
            tMax = std::min(tMax, t2);
            if (tMin > tMax) return -1.f;
        }
        // Bullet's triangle test misses a face lying exactly at the end of the segment.
        return std::min(aMaxDistance, tMax + kClipPad);
    }

    // Fills aQuery and runs it; false when the ray cannot hit anything.
    bool Cast(RayQuery& aQuery, const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
              std::uint32_t aMask, bool aHitTriggers) const
    {
        if (!Finite(aOrigin) || !Finite(aDirection) || std::isnan(aMaxDistance) || aMaxDistance <= 0.f)
            return false;
        const float len = glm::length(aDirection);
        if (!(len > 1e-12f) || !std::isfinite(len)) return false;
        const Vector3 dir = aDirection / len;
        const float segment = ClipToWorld(aOrigin, dir, aMaxDistance);
        if (!(segment > 0.f)) return false;
        aQuery.origin = aOrigin;
        aQuery.direction = dir;
        aQuery.length = segment;
        aQuery.mask = aMask;
        aQuery.hitTriggers = aHitTriggers;
        aQuery.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                         btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        world.rayTest(ToBt(aOrigin), ToBt(aOrigin + dir * segment), aQuery);
        return true;
    }

    void CollectContacts()
    {
        tracker.Begin();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i)
        {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            // The points were found before the bodies moved in this step; measure them where the bodies are
            // now.
            m->refreshContactPoints(m->getBody0()->getWorldTransform(), m->getBody1()->getWorldTransform());
            const int points = m->getNumContacts();
            if (points == 0) continue;
            const Record* r0 = RecordOf(m->getBody0());
            const Record* r1 = RecordOf(m->getBody1());
            ContactEvent e;
            e.a = r0->id;
            e.b = r1->id;
            e.isTrigger = r0->isTrigger || r1->isTrigger;
            bool touching = false;
            for (int p = 0; p < points; ++p)
            {
                const btManifoldPoint& pt = m->getContactPoint(p);
                if (pt.getDistance() > ContactOffset) continue;
                touching = true;
                if (e.isTrigger) break;
                // Bullet's normal lies on body 1 and points towards body 0: from b towards a.
                const Vector3 n = ToGlm(pt.m_normalWorldOnB);
                if (e.contactCount < e.contacts.size())
                {
                    ContactPoint& c = e.contacts[e.contactCount++];
                    c.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                    c.normal = n;
                    c.separation = pt.getDistance();
                }
                e.impulse += n * pt.getAppliedImpulse();
            }
            if (!touching) continue;
            e.relativeVelocity = r1->stepVelocity - r0->stepVelocity;
            tracker.Report(e);
        }
        tracker.End();
    }
};

// ---------------------------------------------------------------------------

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

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>())
{
    _impl->world.setGravity(ToBt(_gravity));
}

PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::Create(const ColliderDesc& aDesc)
{
    Impl& s = *_impl;
    std::uint32_t slot;
    if (!s.freeSlots.empty())
    {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    }
    else
    {
        slot = static_cast<std::uint32_t>(s.records.size());
        s.records.push_back(std::make_unique<Record>());
    }
    Record& r = *s.records[slot];
    const std::uint32_t generation = r.id.generation + 1;
    r = Record{};
    r.id = {slot, generation == 0 ? 1u : generation};
    r.alive = true;
    r.shapeDesc = aDesc.shape;
    r.type = aDesc.type;
    r.isTrigger = aDesc.isTrigger;
    r.enabled = aDesc.enabled;
    r.layer = aDesc.layer;
    if (r.layer < 0 || r.layer >= PhysicsLayers::Count)
    {
        Log::Warning(Describe(r) + ": layer " + std::to_string(r.layer) + " is outside 0..31; using 0",
                     kContext);
        r.layer = 0;
    }
    r.mass = aDesc.mass;
    if (!(r.mass > 0.f) || !std::isfinite(r.mass))
    {
        Log::Warning(Describe(r) + ": mass must be positive; using 1", kContext);
        r.mass = 1.f;
    }
    r.useGravity = aDesc.useGravity;
    r.drag = std::isfinite(aDesc.drag) ? std::max(0.f, aDesc.drag) : 0.f;
    r.angularDrag = std::isfinite(aDesc.angularDrag) ? std::max(0.f, aDesc.angularDrag) : 0.f;
    r.maxAngularVelocity =
        std::isfinite(aDesc.maxAngularVelocity) ? std::max(0.f, aDesc.maxAngularVelocity) : 7.f;
    r.userData = aDesc.userData;
    r.name = aDesc.name;
    s.BuildShape(r);

    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, r.shape.get());
    info.m_friction = 0.6f;
    info.m_restitution = 0.f;
    r.body = std::make_unique<btRigidBody>(info);
    r.body->setUserPointer(&r);
    Vector3 position = aDesc.position;
    Quaternion rotation = aDesc.rotation;
    if (!Finite(position) || !Finite(rotation) || glm::length(rotation) < 1e-6f)
    {
        Log::Warning(Describe(r) + ": non-finite pose; placed at the origin", kContext);
        position = Vector3(0, 0, 0);
        rotation = Math::Identity();
    }
    s.ApplyType(r);
    s.Place(r, s.BodyTransform(r, position, rotation), true);
    if (r.enabled) s.Insert(r);
    ++_count;
    return r.id;
}

void PhysicsWorld::Destroy(ColliderId aId, std::vector<ContactEvent>* aExits)
{
    Impl& s = *_impl;
    Record* r = s.Find(aId, "Destroy");
    if (!r) return;
    s.tracker.Forget(aId, aExits);
    s.Extract(*r);
    r->alive = false;
    r->body.reset();
    r->shape.reset();
    r->meshArray.reset();
    r->mesh.reset();
    r->shapeDesc = ShapeDesc{};
    r->userData = nullptr;
    s.freeSlots.push_back(aId.slot);
    --_count;
}

bool PhysicsWorld::IsValid(ColliderId aId) const
{
    return aId.slot < _impl->records.size() && _impl->records[aId.slot]->alive &&
           _impl->records[aId.slot]->id == aId;
}

void PhysicsWorld::SetEnabled(ColliderId aId, bool aEnabled, std::vector<ContactEvent>* aExits)
{
    Impl& s = *_impl;
    Record* r = s.Find(aId, "SetEnabled");
    if (!r || r->enabled == aEnabled) return;
    r->enabled = aEnabled;
    if (aEnabled)
        s.Insert(*r);
    else
    {
        s.tracker.Forget(aId, aExits);
        s.Extract(*r);
    }
}

bool PhysicsWorld::IsEnabled(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "IsEnabled");
    return r && r->enabled;
}

void PhysicsWorld::SetTrigger(ColliderId aId, bool aTrigger)
{
    Record* r = _impl->Find(aId, "SetTrigger");
    if (!r || r->isTrigger == aTrigger) return;
    r->isTrigger = aTrigger;
    _impl->Refresh(*r);
}

bool PhysicsWorld::IsTrigger(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "IsTrigger");
    return r && r->isTrigger;
}

void PhysicsWorld::SetLayer(ColliderId aId, int aLayer)
{
    Record* r = _impl->Find(aId, "SetLayer");
    if (!r) return;
    if (aLayer < 0 || aLayer >= PhysicsLayers::Count)
    {
        Log::Warning(Describe(*r) + ": layer " + std::to_string(aLayer) + " is outside 0..31; ignored",
                     kContext);
        return;
    }
    if (r->layer == aLayer) return;
    r->layer = aLayer;
    _impl->Refresh(*r);
}

int PhysicsWorld::GetLayer(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetLayer");
    return r ? r->layer : 0;
}

void PhysicsWorld::SetShape(ColliderId aId, const ShapeDesc& aShape)
{
    Impl& s = *_impl;
    Record* r = s.Find(aId, "SetShape");
    if (!r) return;
    const Vector3 position = s.OwnerPosition(*r);
    const Quaternion rotation = ToGlm(r->body->getWorldTransform().getRotation());
    const bool wasIn = r->inWorld;
    s.Extract(*r);
    r->shapeDesc = aShape;
    s.BuildShape(*r);
    r->body->setCollisionShape(r->shape.get());
    s.ApplyType(*r);
    s.Place(*r, s.BodyTransform(*r, position, rotation), true);
    if (wasIn) s.Insert(*r);
}

const ShapeDesc* PhysicsWorld::GetShape(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetShape");
    return r ? &r->shapeDesc : nullptr;
}

void PhysicsWorld::SetBodyType(ColliderId aId, BodyType aType)
{
    Record* r = _impl->Find(aId, "SetBodyType");
    if (!r || r->type == aType) return;
    r->type = aType;
    _impl->Refresh(*r);
}

BodyType PhysicsWorld::GetBodyType(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetBodyType");
    return r ? r->type : BodyType::Static;
}

BodyType PhysicsWorld::GetSimulatedType(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetSimulatedType");
    return r ? r->simulated : BodyType::Static;
}

void PhysicsWorld::SetMass(ColliderId aId, float aMass)
{
    Record* r = _impl->Find(aId, "SetMass");
    if (!r) return;
    if (!(aMass > 0.f) || !std::isfinite(aMass))
    {
        Log::Warning(Describe(*r) + ": mass must be positive; ignored", kContext);
        return;
    }
    r->mass = aMass;
    if (r->simulated == BodyType::Dynamic)
    {
        // Keep the motion: setMassProps does not touch velocities.
        btVector3 inertia(aMass, aMass, aMass);
        if (r->primitive != Primitive::None) r->shape->calculateLocalInertia(aMass, inertia);
        r->body->setMassProps(aMass, inertia);
        r->body->updateInertiaTensor();
        _impl->ApplyGravity(*r);
    }
}

float PhysicsWorld::GetMass(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetMass");
    return r ? r->mass : 0.f;
}

void PhysicsWorld::SetUseGravity(ColliderId aId, bool aUseGravity)
{
    Record* r = _impl->Find(aId, "SetUseGravity");
    if (!r) return;
    r->useGravity = aUseGravity;
    if (r->simulated == BodyType::Dynamic) _impl->ApplyGravity(*r);
}

bool PhysicsWorld::GetUseGravity(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetUseGravity");
    return r && r->useGravity;
}

void PhysicsWorld::SetDrag(ColliderId aId, float aDrag)
{
    if (Record* r = _impl->Find(aId, "SetDrag")) r->drag = std::isfinite(aDrag) ? std::max(0.f, aDrag) : 0.f;
}

void PhysicsWorld::SetAngularDrag(ColliderId aId, float aDrag)
{
    if (Record* r = _impl->Find(aId, "SetAngularDrag"))
        r->angularDrag = std::isfinite(aDrag) ? std::max(0.f, aDrag) : 0.f;
}

void PhysicsWorld::SetMaxAngularVelocity(ColliderId aId, float aRadiansPerSecond)
{
    if (Record* r = _impl->Find(aId, "SetMaxAngularVelocity"))
        r->maxAngularVelocity = std::isfinite(aRadiansPerSecond) ? std::max(0.f, aRadiansPerSecond) : 7.f;
}

void PhysicsWorld::SetUserData(ColliderId aId, void* aData)
{
    if (Record* r = _impl->Find(aId, "SetUserData")) r->userData = aData;
}

void* PhysicsWorld::GetUserData(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetUserData");
    return r ? r->userData : nullptr;
}

void PhysicsWorld::Teleport(ColliderId aId, const Vector3& aPosition, const Quaternion& aRotation)
{
    Record* r = _impl->Find(aId, "Teleport");
    if (!r) return;
    if (!Finite(aPosition) || !Finite(aRotation) || glm::length(aRotation) < 1e-6f)
    {
        Log::Warning(Describe(*r) + ": Teleport to a non-finite pose ignored", kContext);
        return;
    }
    _impl->Place(*r, _impl->BodyTransform(*r, aPosition, aRotation), true);
}

void PhysicsWorld::MovePosition(ColliderId aId, const Vector3& aPosition)
{
    Record* r = _impl->Find(aId, "MovePosition");
    if (!r) return;
    if (!Finite(aPosition))
    {
        Log::Warning(Describe(*r) + ": MovePosition to a non-finite position ignored", kContext);
        return;
    }
    const Quaternion rotation = ToGlm(r->body->getWorldTransform().getRotation());
    _impl->Place(*r, _impl->BodyTransform(*r, aPosition, rotation), r->simulated != BodyType::Kinematic);
}

void PhysicsWorld::MoveRotation(ColliderId aId, const Quaternion& aRotation)
{
    Record* r = _impl->Find(aId, "MoveRotation");
    if (!r) return;
    if (!Finite(aRotation) || glm::length(aRotation) < 1e-6f)
    {
        Log::Warning(Describe(*r) + ": MoveRotation to a non-finite rotation ignored", kContext);
        return;
    }
    const Vector3 position = _impl->OwnerPosition(*r);
    _impl->Place(*r, _impl->BodyTransform(*r, position, aRotation), r->simulated != BodyType::Kinematic);
}

Vector3 PhysicsWorld::GetPosition(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetPosition");
    return r ? _impl->OwnerPosition(*r) : Vector3(0, 0, 0);
}

Quaternion PhysicsWorld::GetRotation(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetRotation");
    return r ? ToGlm(r->body->getWorldTransform().getRotation()) : Math::Identity();
}

void PhysicsWorld::SetVelocity(ColliderId aId, const Vector3& aVelocity)
{
    Record* r = _impl->Find(aId, "SetVelocity");
    if (!r || r->simulated != BodyType::Dynamic) return;
    if (!Finite(aVelocity))
    {
        Log::Warning(Describe(*r) + ": non-finite velocity ignored", kContext);
        return;
    }
    r->body->setLinearVelocity(ToBt(aVelocity));
}

Vector3 PhysicsWorld::GetVelocity(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetVelocity");
    if (!r || r->simulated == BodyType::Static) return Vector3(0, 0, 0);
    return ToGlm(r->body->getLinearVelocity());
}

namespace
{
void ClampAngular(Record& aRecord)
{
    btRigidBody& b = *aRecord.body;
    const btVector3 w = b.getAngularVelocity();
    const float len = w.length();
    if (len > aRecord.maxAngularVelocity && len > 0)
        b.setAngularVelocity(w * (aRecord.maxAngularVelocity / len));
}
} // namespace

void PhysicsWorld::SetAngularVelocity(ColliderId aId, const Vector3& aVelocity)
{
    Record* r = _impl->Find(aId, "SetAngularVelocity");
    if (!r || r->simulated != BodyType::Dynamic) return;
    if (!Finite(aVelocity))
    {
        Log::Warning(Describe(*r) + ": non-finite angular velocity ignored", kContext);
        return;
    }
    r->body->setAngularVelocity(ToBt(aVelocity));
    ClampAngular(*r);
}

Vector3 PhysicsWorld::GetAngularVelocity(ColliderId aId) const
{
    const Record* r = _impl->Find(aId, "GetAngularVelocity");
    if (!r || r->simulated == BodyType::Static) return Vector3(0, 0, 0);
    return ToGlm(r->body->getAngularVelocity());
}

void PhysicsWorld::AddForce(ColliderId aId, const Vector3& aForce, ForceMode aMode)
{
    Record* r = _impl->Find(aId, "AddForce");
    if (!r || r->simulated != BodyType::Dynamic) return;
    if (!Finite(aForce))
    {
        Log::Warning(Describe(*r) + ": non-finite force ignored", kContext);
        return;
    }
    btRigidBody& b = *r->body;
    const btVector3 f = ToBt(aForce);
    switch (aMode)
    {
    case ForceMode::Force:
        b.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        b.applyCentralForce(f * r->mass);
        break;
    case ForceMode::Impulse:
        b.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        b.setLinearVelocity(b.getLinearVelocity() + f);
        break;
    }
}

void PhysicsWorld::AddTorque(ColliderId aId, const Vector3& aTorque, ForceMode aMode)
{
    Record* r = _impl->Find(aId, "AddTorque");
    if (!r || r->simulated != BodyType::Dynamic) return;
    if (!Finite(aTorque))
    {
        Log::Warning(Describe(*r) + ": non-finite torque ignored", kContext);
        return;
    }
    btRigidBody& b = *r->body;
    const btVector3 t = ToBt(aTorque);
    switch (aMode)
    {
    case ForceMode::Force:
        b.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        b.applyTorque(WorldInertiaTimes(b, t));
        break;
    case ForceMode::Impulse:
        b.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        b.setAngularVelocity(b.getAngularVelocity() + t);
        break;
    }
    ClampAngular(*r);
}

void PhysicsWorld::SetGravity(const Vector3& aGravity)
{
    if (!Finite(aGravity))
    {
        Log::Warning("non-finite gravity ignored", kContext);
        return;
    }
    _gravity = aGravity;
    _impl->world.setGravity(ToBt(aGravity));
}

void PhysicsWorld::SetLayerCollision(int aLayerA, int aLayerB, bool aCollide)
{
    Impl& s = *_impl;
    if (aLayerA < 0 || aLayerA >= PhysicsLayers::Count || aLayerB < 0 || aLayerB >= PhysicsLayers::Count)
    {
        Log::Warning("SetLayerCollision: layers " + std::to_string(aLayerA) + " and " +
                         std::to_string(aLayerB) + " must be within 0..31",
                     kContext);
        return;
    }
    if (GetLayerCollision(aLayerA, aLayerB) == aCollide) return;
    const auto set = [&](int aRow, int aBit)
    {
        if (aCollide)
            s.layerMasks[aRow] |= 1u << aBit;
        else
            s.layerMasks[aRow] &= ~(1u << aBit);
    };
    set(aLayerA, aLayerB);
    set(aLayerB, aLayerA);
    // Existing broadphase pairs were admitted under the old matrix.
    for (auto& r : s.records)
        if (r->alive && r->inWorld && (r->layer == aLayerA || r->layer == aLayerB)) s.Refresh(*r);
}

bool PhysicsWorld::GetLayerCollision(int aLayerA, int aLayerB) const
{
    if (aLayerA < 0 || aLayerA >= PhysicsLayers::Count || aLayerB < 0 || aLayerB >= PhysicsLayers::Count)
        return false;
    return (_impl->layerMasks[aLayerA] >> aLayerB) & 1u;
}

void PhysicsWorld::Step(float aDelta)
{
    Impl& s = *_impl;
    if (!(aDelta > 0.f) || !std::isfinite(aDelta)) return;
    for (auto& up : s.records)
    {
        Record& r = *up;
        if (!r.alive || !r.inWorld) continue;
        if (r.simulated != BodyType::Dynamic)
        {
            r.stepVelocity = Vector3(0, 0, 0);
            continue;
        }
        btRigidBody& b = *r.body;
        // Drag as v / (1 + dt * drag): stable for any drag value.
        if (r.drag > 0) b.setLinearVelocity(b.getLinearVelocity() * (1.f / (1.f + aDelta * r.drag)));
        if (r.angularDrag > 0)
            b.setAngularVelocity(b.getAngularVelocity() * (1.f / (1.f + aDelta * r.angularDrag)));
        ClampAngular(r);
        r.stepVelocity = ToGlm(b.getLinearVelocity());
    }
    // Nothing pushes trigger pairs apart, so their cached points can end deep inside and
    // outlive the overlap; they are found afresh every step instead.
    for (int i = 0; i < s.dispatcher.getNumManifolds(); ++i)
    {
        btPersistentManifold* m = s.dispatcher.getManifoldByIndexInternal(i);
        if (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse()) m->clearManifold();
    }
    s.world.stepSimulation(aDelta, 0, aDelta);
    for (auto& up : s.records)
    {
        Record& r = *up;
        if (!r.alive || !r.inWorld) continue;
        if (r.simulated == BodyType::Dynamic)
            ClampAngular(r);
        else if (r.simulated == BodyType::Kinematic)
            r.stepVelocity = ToGlm(r.body->getLinearVelocity());
    }
    s.CollectContacts();
}

const std::vector<ContactEvent>& PhysicsWorld::Events() const
{
    return _impl->tracker.Events();
}

bool PhysicsWorld::IsTouching(ColliderId aA, ColliderId aB) const
{
    return _impl->tracker.IsTouching(aA, aB);
}

bool PhysicsWorld::Raycast(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
                           std::uint32_t aLayerMask, PhysicsHit& aHit, QueryTriggers aTriggers) const
{
    RayQuery q;
    const bool hitTriggers =
        aTriggers == QueryTriggers::UseGlobal ? _queriesHitTriggers : aTriggers == QueryTriggers::Collide;
    if (!_impl->Cast(q, aOrigin, aDirection, aMaxDistance, aLayerMask, hitTriggers) || !q.best) return false;
    aHit.collider = q.best->id;
    aHit.distance = q.bestDistance;
    aHit.point = q.origin + q.direction * q.bestDistance;
    aHit.normal = q.bestNormal;
    return true;
}

bool PhysicsWorld::Linecast(const Vector3& aFrom, const Vector3& aTo, std::uint32_t aLayerMask,
                            PhysicsHit& aHit, QueryTriggers aTriggers) const
{
    const Vector3 d = aTo - aFrom;
    return Raycast(aFrom, d, glm::length(d), aLayerMask, aHit, aTriggers);
}

std::size_t PhysicsWorld::RaycastAll(const Vector3& aOrigin, const Vector3& aDirection, float aMaxDistance,
                                     std::uint32_t aLayerMask, std::vector<PhysicsHit>& aHits,
                                     QueryTriggers aTriggers) const
{
    aHits.clear();
    RayQuery q;
    q.all = &aHits;
    const bool hitTriggers =
        aTriggers == QueryTriggers::UseGlobal ? _queriesHitTriggers : aTriggers == QueryTriggers::Collide;
    if (!_impl->Cast(q, aOrigin, aDirection, aMaxDistance, aLayerMask, hitTriggers)) return 0;
    std::sort(aHits.begin(), aHits.end(),
              [](const PhysicsHit& aA, const PhysicsHit& aB) {
                  return aA.distance < aB.distance ||
                         (aA.distance == aB.distance && aA.collider.slot < aB.collider.slot);
              });
    for (PhysicsHit& h : aHits)
        h.point = q.origin + q.direction * h.distance;
    return aHits.size();
}

btDiscreteDynamicsWorld* PhysicsWorld::Native() const
{
    return &_impl->world;
}
} // namespace Anvil
