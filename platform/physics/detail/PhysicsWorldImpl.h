#pragma once
// The inside of PhysicsWorld, shared by its sources (not part of the API):
// PhysicsWorld.cpp (the world, colliders' lifetime, stepping),
// PhysicsShapes.cpp (shapes from their descriptions), PhysicsBodies.cpp
// (body types, placement, motion), PhysicsQueries.cpp (ray casts) and
// PhysicsContacts.cpp (which pairs meet, contact events).
//
// Bullet stays in those sources: the Bullet objects are held by pointer and
// the conversions are templates that the sources instantiate with Bullet's
// types.
#include "platform/base/Log.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
struct btDbvtBroadphase;
struct btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;
class btRigidBody;
class btCollisionShape;
class btTriangleIndexVertexArray;
class btTransform;
class btVector3;
class btQuaternion;

namespace Anvil
{
namespace PhysicsDetail
{
inline constexpr std::string_view kContext = "Physics";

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

// Between our math types and Bullet's (instantiated where Bullet is included).
template <typename BtVector = btVector3> BtVector ToBt(const Vector3& aV)
{
    return BtVector(aV.x, aV.y, aV.z);
}
template <typename BtQuaternion = btQuaternion> BtQuaternion ToBt(const Quaternion& aQ)
{
    return BtQuaternion(aQ.x, aQ.y, aQ.z, aQ.w);
}
template <typename BtVector>
requires(!requires(const BtVector& aV) { aV.getAngle(); }) Vector3 ToGlm(const BtVector& aV)
{
    return {aV.x(), aV.y(), aV.z()};
}
template <typename BtQuaternion>
requires requires(const BtQuaternion& aQ)
{
    aQ.getAngle();
}
Quaternion ToGlmRotation(const BtQuaternion& aQ)
{
    return Quaternion(aQ.w(), aQ.x(), aQ.y(), aQ.z());
}

inline bool Finite(const Vector3& aV)
{
    return std::isfinite(aV.x) && std::isfinite(aV.y) && std::isfinite(aV.z);
}
inline bool Finite(const Quaternion& aQ)
{
    return std::isfinite(aQ.x) && std::isfinite(aQ.y) && std::isfinite(aQ.z) && std::isfinite(aQ.w);
}

// The record a Bullet collision object stands for.
template <typename BtCollisionObject> const Record* RecordOf(const BtCollisionObject* aObject)
{
    return static_cast<const Record*>(aObject->getUserPointer());
}

inline std::string Describe(ColliderId aId)
{
    return "collider " + std::to_string(aId.slot) + ":" + std::to_string(aId.generation);
}
inline std::string Describe(const Record& aRecord)
{
    return aRecord.name.empty() ? Describe(aRecord.id) : "collider '" + aRecord.name + "'";
}

// Which pairs the broadphase hands on to contact generation (PhysicsContacts.cpp).
std::unique_ptr<btOverlapFilterCallback> MakePairFilter();
// Scales the angular velocity down to the record's limit (PhysicsBodies.cpp).
void ClampAngular(Record& aRecord);
} // namespace PhysicsDetail

// The world's sources use these unqualified.
using PhysicsDetail::Describe;
using PhysicsDetail::Finite;
using PhysicsDetail::kContext;
using PhysicsDetail::Primitive;
using PhysicsDetail::Record;
using PhysicsDetail::RecordOf;
using PhysicsDetail::ToBt;
using PhysicsDetail::ToGlm;
using PhysicsDetail::ToGlmRotation;

struct PhysicsWorld::Impl
{
    using Record = PhysicsDetail::Record;

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::vector<std::unique_ptr<Record>> records;
    std::vector<std::uint32_t> freeSlots;
    ContactTracker tracker;
    std::array<std::uint32_t, PhysicsLayers::Count> layerMasks{};

    Impl();
    ~Impl();

    // The live record of aId; null with a warning naming aWhat otherwise.
    Record* Find(ColliderId aId, const char* aWhat) const;

    // PhysicsShapes.cpp: the Bullet shape and ray-test data from the record's description.
    void BuildShape(Record& aRecord);
    void BuildMesh(Record& aRecord);

    // PhysicsBodies.cpp.
    // Flags, mass and gravity from the record's settings.
    void ApplyType(Record& aRecord);
    void ApplyGravity(Record& aRecord);
    void Insert(Record& aRecord);
    void Extract(Record& aRecord);
    // After a change the broadphase filter depends on: take the object out and put it back.
    void Refresh(Record& aRecord);
    btTransform BodyTransform(const Record& aRecord, const Vector3& aPosition,
                              const Quaternion& aRotation) const;
    void Place(Record& aRecord, const btTransform& aTransform, bool aTeleport);
    Vector3 OwnerPosition(const Record& aRecord) const;

    // PhysicsContacts.cpp: the touching pairs of the step just taken into the tracker.
    void CollectContacts();
};
} // namespace Anvil
