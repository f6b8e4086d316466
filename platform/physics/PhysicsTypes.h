#pragma once
// Plain records shared by the physics world and its callers: handles, shape
// and body descriptions, ray hits and contact events. No Bullet types here.
#include "platform/base/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Anvil
{
// Handle of one collision object in a PhysicsWorld. A destroyed object's
// handle never becomes valid again (the slot's generation moves on).
struct ColliderId
{
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // 0: none

    [[nodiscard]] bool IsNone() const { return generation == 0; }
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const ColliderId&, const ColliderId&) = default;
};

enum class BodyType : std::uint8_t
{
    Static,    // never moves by itself; moved only by Teleport
    Kinematic, // moved by the caller, pushes dynamic bodies, ignores forces
    Dynamic,   // simulated: gravity, forces, contacts
};

enum class ShapeType : std::uint8_t
{
    None, // a body without collision (a rigid body with no collider)
    Box,
    Sphere,
    Capsule,
    Mesh,
};

enum class ForceMode : std::uint8_t
{
    Force,          // continuous, mass-dependent (N, N·m), applied over the next step
    Acceleration,   // continuous, ignores mass
    Impulse,        // instant, mass-dependent
    VelocityChange, // instant, ignores mass
};

enum class QueryTriggers : std::uint8_t
{
    UseGlobal, // the world's QueriesHitTriggers setting
    Ignore,
    Collide,
};

// Triangles for mesh shapes. Front faces wind counter-clockwise; rays hit front faces only.
struct CollisionMesh
{
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
};

// Shape of a collider in its owner's local frame. The owner's lossy scale is
// applied here (not in the pose): boxes scale per axis, spheres by the largest
// axis, capsules by their axis (height) and the largest other axis (radius).
struct ShapeDesc
{
    ShapeType type = ShapeType::Box;
    Vector3 center{0, 0, 0}; // local offset, scaled with the owner
    Vector3 size{1, 1, 1};   // box edge lengths
    float radius = 0.5f;     // sphere, capsule
    float height = 2.f;      // capsule, end to end including the caps
    int direction = 1;       // capsule axis: 0 X, 1 Y, 2 Z
    std::shared_ptr<const CollisionMesh> mesh;
    bool convex = false; // mesh: use its convex hull (may then be dynamic)
    Vector3 scale{1, 1, 1};

    static ShapeDesc Box(const Vector3& aSize, const Vector3& aCenter = {0, 0, 0});
    static ShapeDesc Sphere(float aRadius, const Vector3& aCenter = {0, 0, 0});
    static ShapeDesc Capsule(float aRadius, float aHeight, int aDirection = 1,
                             const Vector3& aCenter = {0, 0, 0});
    static ShapeDesc Mesh(std::shared_ptr<const CollisionMesh> aMesh, bool aConvex = false);
};

struct ColliderDesc
{
    ShapeDesc shape;
    BodyType type = BodyType::Static;
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0; // 0..31
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    // Dynamic bodies.
    float mass = 1.f;
    bool useGravity = true;
    float drag = 0.f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7.f; // radians per second
    void* userData = nullptr;
    std::string name; // for messages: who the collider belongs to
};

struct PhysicsHit
{
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    ColliderId collider;
    float distance = 0.f; // from the ray's origin
};

enum class ContactPhase : std::uint8_t
{
    Enter,
    Stay,
    Exit,
};

struct ContactPoint
{
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0}; // from b towards a
    float separation = 0.f;  // negative when penetrating
};

// One pair's change in one step; it concerns both parties (a and b).
// Collision events (isTrigger false) carry the contact; trigger events do not.
struct ContactEvent
{
    ContactPhase phase = ContactPhase::Enter;
    bool isTrigger = false;
    ColliderId a;
    ColliderId b;
    std::uint8_t contactCount = 0;
    std::array<ContactPoint, 4> contacts{};
    Vector3 relativeVelocity{0, 0, 0}; // velocity of b minus velocity of a, before the step
    Vector3 impulse{0, 0, 0};          // total impulse the step applied to a
};

namespace PhysicsLayers
{
inline constexpr int Count = 32;
inline constexpr int IgnoreRaycast = 2;
inline constexpr std::uint32_t All = 0xffffffffu;
// Every layer but "Ignore Raycast": what a ray without a mask sees.
inline constexpr std::uint32_t DefaultRaycast = ~(1u << IgnoreRaycast);
} // namespace PhysicsLayers
} // namespace Anvil
