/*
 * Drives the physics world directly, with no scene or components, to check how bodies move. Bodies
 * are made from descriptions and addressed by id; a test applies a force, velocity or pose,
 * advances by fixed steps and compares with values worked out by hand. The fixture remembers where
 * each body started, so a test can ask how far it has moved. The last tests cover refused input,
 * stale ids and a mesh that cannot be simulated as asked.
 */
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace Anvil;

namespace
{
class WorldBodies : public ::testing::Test
{
  protected:
    PhysicsWorld world;

    // Each body gets a place of its own, far from the others.
    ColliderId Body(BodyType aType, bool aGravity = true, float aMass = 1.f,
                    const ShapeDesc& aShape = ShapeDesc::Box({1, 1, 1}))
    {
        ColliderDesc d;
        // Bodies stand at x = 0, 10, 20 and so on, so unit shapes do not touch. The first one is
        // at the origin, which some tests count on.
        d.position = {10.f * static_cast<float>(_placed++), 0, 0};
        d.shape = aShape;
        d.type = aType;
        d.useGravity = aGravity;
        d.mass = aMass;
        const ColliderId id = world.Create(d);
        // Keyed by slot alone: a body that reuses a slot replaces the old start.
        _start[id.slot] = d.position;
        return id;
    }
    void Steps(int aCount)
    {
        for (int i = 0; i < aCount; ++i)
            world.Step(PhysicsWorld::FixedStep);
    }
    // How far a body moved from where Body() put it.
    Vector3 Moved(ColliderId aId) const { return world.GetPosition(aId) - _start.at(aId.slot); }

  private:
    int _placed = 0;
    std::map<std::uint32_t, Vector3> _start;
};
} // namespace

TEST_F(WorldBodies, OnlyDynamicBodiesWithGravityFall)
{
    const ColliderId falling = Body(BodyType::Dynamic);
    const ColliderId floating = Body(BodyType::Dynamic, false);
    const ColliderId kinematic = Body(BodyType::Kinematic);
    const ColliderId fixed = Body(BodyType::Static);
    // 50 steps of 0.02 s make one second.
    Steps(50);
    // One second of free fall, integrated step by step.
    EXPECT_NEAR(world.GetVelocity(falling).y, -9.81f, 1e-3f);
    // The tolerance leaves room for stepping: updating velocity before position gives 9.81 *
    // 0.0004 * 1275 = 5.003, against 4.905 from the formula.
    EXPECT_NEAR(world.GetPosition(falling).y, -0.5f * 9.81f, 0.1f);
    for (ColliderId id : {floating, kinematic, fixed})
    {
        EXPECT_EQ(Moved(id), Vector3(0, 0, 0));
        EXPECT_EQ(world.GetVelocity(id), Vector3(0, 0, 0));
    }

    // Gravity switched on later, and a kinematic body turned dynamic, start falling from rest.
    world.SetUseGravity(floating, true);
    world.SetBodyType(kinematic, BodyType::Dynamic);
    Steps(1);
    EXPECT_NEAR(world.GetVelocity(floating).y, -9.81f * 0.02f, 1e-4f);
    EXPECT_NEAR(world.GetVelocity(kinematic).y, -9.81f * 0.02f, 1e-4f);
    // And back to kinematic: it stops where it is.
    world.SetBodyType(kinematic, BodyType::Kinematic);
    // Read after the switch, so any later change would mean that the old falling speed had
    // survived it.
    const float y = world.GetPosition(kinematic).y;
    Steps(5);
    EXPECT_FLOAT_EQ(world.GetPosition(kinematic).y, y);
}

TEST_F(WorldBodies, ForceModes)
{
    // Force and Impulse divide by the mass, the other two do not. Force and Acceleration act over
    // the next step, 10 / 2 * 0.02 = 0.1 and 10 * 0.02 = 0.2; Impulse and VelocityChange act
    // within the call, 10 / 2 = 5 and 10.
    struct Case
    {
        ForceMode mode;
        float afterCall; // x velocity right after AddForce
        float afterStep; // and after one step
    };
    // Mass 2, force 10 along x.
    const std::vector<Case> cases = {
        {ForceMode::Force, 0.f, 10.f / 2.f * 0.02f},
        {ForceMode::Acceleration, 0.f, 10.f * 0.02f},
        {ForceMode::Impulse, 5.f, 5.f},
        {ForceMode::VelocityChange, 10.f, 10.f},
    };
    for (const Case& c : cases)
    {
        // A new body for each mode, so no speed carries over from the case before.
        const ColliderId id = Body(BodyType::Dynamic, false, 2.f);
        world.AddForce(id, {10, 0, 0}, c.mode);
        EXPECT_NEAR(world.GetVelocity(id).x, c.afterCall, 1e-5f) << static_cast<int>(c.mode);
        Steps(1);
        EXPECT_NEAR(world.GetVelocity(id).x, c.afterStep, 1e-5f) << static_cast<int>(c.mode);
        // Continuous forces last one step only.
        Steps(1);
        EXPECT_NEAR(world.GetVelocity(id).x, c.afterStep, 1e-5f) << static_cast<int>(c.mode);
        world.Destroy(id);
    }
}

TEST_F(WorldBodies, ImpulseTorqueSpinsABodyUpToItsLimit)
{
    const ColliderId part = Body(BodyType::Dynamic);
    // Without this the spin would fade over the ten steps and the turned angle would come out
    // below 1.4.
    world.SetAngularDrag(part, 0.f);
    // A unit cube of mass 1 has inertia 1/6: torque 10 would give 60 rad/s, the limit keeps 7.
    world.AddTorque(part, {0, 0, 10}, ForceMode::Impulse);
    EXPECT_NEAR(world.GetAngularVelocity(part).z, 7.f, 1e-4f);
    Steps(10);
    const Quaternion q = world.GetRotation(part);
    const Vector3 right = q * Vector3(1, 0, 0);
    // 0.2 s at 7 rad/s about +z: the body's x axis turned 1.4 rad counter-clockwise.
    EXPECT_NEAR(std::atan2(right.y, right.x), 1.4f, 1e-3f);

    const ColliderId free = Body(BodyType::Dynamic, false);
    // Raised before the torque, because the limit is applied when the impulse arrives.
    world.SetMaxAngularVelocity(free, 100.f);
    world.AddTorque(free, {0, 0, 10}, ForceMode::Impulse);
    EXPECT_NEAR(world.GetAngularVelocity(free).z, 60.f, 1e-3f);
    // This mode ignores inertia: 60 - 60 = 0. As an impulse it would have changed the spin by 360.
    world.AddTorque(free, {0, 0, -60}, ForceMode::VelocityChange);
    EXPECT_NEAR(world.GetAngularVelocity(free).z, 0.f, 1e-3f);
    // Acts over one step: 5 * 0.02 = 0.1.
    world.AddTorque(free, {0, 0, 5}, ForceMode::Acceleration);
    Steps(1);
    EXPECT_NEAR(world.GetAngularVelocity(free).z, 0.1f, 1e-4f);
}

TEST_F(WorldBodies, ForcesAndVelocitiesDoNotMoveNonDynamicBodies)
{
    for (BodyType type : {BodyType::Kinematic, BodyType::Static})
    {
        const ColliderId id = Body(type);
        world.AddForce(id, {10, 0, 0}, ForceMode::VelocityChange);
        world.AddTorque(id, {10, 0, 0}, ForceMode::Impulse);
        // Given a velocity of 1, a dynamic body would have moved 0.06 in the three steps; these
        // stay exactly where they were.
        world.SetVelocity(id, {1, 0, 0});
        Steps(3);
        EXPECT_EQ(Moved(id), Vector3(0, 0, 0));
        EXPECT_EQ(world.GetAngularVelocity(id), Vector3(0, 0, 0));
        world.Destroy(id);
    }
}

TEST_F(WorldBodies, KinematicMovesCarryVelocityAndPushDynamicBodies)
{
    // The pusher's front starts at x = 0.5 and the crate's near face is at 1. After 20 moves the
    // front is at 1.5, so the crate has to give way.
    const ColliderId pusher = Body(BodyType::Kinematic, false, 1.f, ShapeDesc::Box({1, 1, 1}));
    ColliderDesc d;
    d.shape = ShapeDesc::Box({1, 1, 1});
    d.type = BodyType::Dynamic;
    d.useGravity = false;
    d.position = {1.5f, 0, 0};
    const ColliderId crate = world.Create(d);
    for (int i = 1; i <= 20; ++i)
    {
        world.MovePosition(pusher, {0.05f * static_cast<float>(i), 0, 0});
        Steps(1);
        // The speed comes from the move: 0.05 in 0.02 s is 2.5.
        EXPECT_NEAR(world.GetVelocity(pusher).x, 2.5f, 1e-3f);
    }
    EXPECT_GT(world.GetPosition(crate).x, 1.6f);
    // A teleport is a jump, not a move.
    world.Teleport(pusher, {-5, 0, 0}, Math::Identity());
    Steps(1);
    EXPECT_EQ(world.GetVelocity(pusher), Vector3(0, 0, 0));
    EXPECT_EQ(world.GetPosition(pusher), Vector3(-5, 0, 0));
}

TEST_F(WorldBodies, PoseKeepsTheShapeCentreOffset)
{
    ColliderDesc d;
    // The offset must not leak into the reported position: that is the owner's, not the middle of
    // the shape.
    d.shape = ShapeDesc::Box({1, 1, 1}, {0, 0, 2});
    d.type = BodyType::Dynamic;
    d.useGravity = false;
    d.position = {1, 2, 3};
    d.rotation = Math::Euler(0, 90, 0);
    const ColliderId id = world.Create(d);
    EXPECT_NEAR(glm::length(world.GetPosition(id) - Vector3(1, 2, 3)), 0.f, 1e-5f);
    // The shape sits 2 along the owner's forward axis, which now points along +x.
    PhysicsHit hit;
    ASSERT_TRUE(world.Raycast({10, 2, 3}, {-1, 0, 0}, 100, PhysicsLayers::All, hit));
    // The shape's centre is at x = 1 + 2 = 3, and the ray from x = 10 meets its face half a unit
    // earlier, at 3.5.
    EXPECT_NEAR(hit.point.x, 3.5f, 1e-4f);
    Steps(5);
    EXPECT_NEAR(glm::length(world.GetPosition(id) - Vector3(1, 2, 3)), 0.f, 1e-5f);

    // Resizing keeps the owner where it is.
    world.SetShape(id, ShapeDesc::Sphere(0.5f));
    // The sphere has no offset while the box had one of 2, so the centre moves and the owner must
    // not.
    EXPECT_NEAR(glm::length(world.GetPosition(id) - Vector3(1, 2, 3)), 0.f, 1e-5f);
}

TEST_F(WorldBodies, DragSlowsMotion)
{
    const ColliderId id = Body(BodyType::Dynamic, false);
    world.SetDrag(id, 5.f);
    world.SetVelocity(id, {1, 0, 0});
    Steps(1);
    // One step divides the speed by 1 + 5 * 0.02 = 1.1, a form that cannot turn the motion round
    // however large the drag.
    EXPECT_NEAR(world.GetVelocity(id).x, 1.f / 1.1f, 1e-5f);
}

TEST_F(WorldBodies, BadInputIsReportedAndIgnored)
{
    Anvil::Test::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The bad mass is replaced by 1 and the body is still created.
    const ColliderId id = Body(BodyType::Dynamic, false, -1.f);
    EXPECT_EQ(log.Count(Severity::Warning, "mass must be positive"), 1);
    EXPECT_FLOAT_EQ(world.GetMass(id), 1.f);

    world.Teleport(id, {nan, 0, 0}, Math::Identity());
    world.SetVelocity(id, {0, nan, 0});
    world.AddForce(id, {0, 0, nan}, ForceMode::Impulse);
    world.AddTorque(id, {nan, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(log.Count(Severity::Warning, "non-finite"), 4);
    // Stepping would spread any NaN that had been stored; the body must stay put and still be
    // found by a ray.
    Steps(2);
    EXPECT_EQ(Moved(id), Vector3(0, 0, 0));
    PhysicsHit hit;
    EXPECT_TRUE(world.Raycast({0, 0, -5}, {0, 0, 1}, 10, PhysicsLayers::All, hit));

    world.SetLayer(id, 40);
    EXPECT_EQ(log.Count(Severity::Warning, "layer 40 is outside 0..31"), 1);
    // The refused layer leaves the old one in place.
    EXPECT_EQ(world.GetLayer(id), 0);

    world.Destroy(id);
    world.Teleport(id, {0, 0, 0}, Math::Identity());
    // The first Destroy was valid; the teleport and this second one each add a warning.
    world.Destroy(id);
    EXPECT_EQ(log.Count(Severity::Warning, "unknown or destroyed collider"), 2);
    EXPECT_EQ(world.GetPosition(id), Vector3(0, 0, 0));

    // A reused slot does not bring the old handle back.
    const ColliderId next = Body(BodyType::Static);
    // The slot number is the same, so only the rest of the id tells the two bodies apart.
    EXPECT_EQ(next.slot, id.slot);
    EXPECT_FALSE(world.IsValid(id));
    EXPECT_TRUE(world.IsValid(next));
}

TEST_F(WorldBodies, NonConvexMeshCannotBeDynamic)
{
    Anvil::Test::LogCapture log;
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}};
    mesh->indices = {0, 2, 1};
    const ColliderId id = Body(BodyType::Dynamic, true, 1.f, ShapeDesc::Mesh(mesh));
    EXPECT_EQ(log.Count(Severity::Warning, "non-convex mesh cannot be dynamic"), 1);
    // The type asked for is kept apart from the one simulated, so the request is not lost while
    // the mesh rules it out.
    EXPECT_EQ(world.GetBodyType(id), BodyType::Dynamic);
    EXPECT_EQ(world.GetSimulatedType(id), BodyType::Kinematic);
    Steps(10);
    EXPECT_EQ(Moved(id), Vector3(0, 0, 0));

    // Works on a copy, so the mesh already handed to the world is not changed behind its back.
    mesh = std::make_shared<CollisionMesh>(*mesh);
    mesh->vertices.push_back({0, 1, 0});
    // The new shape is marked convex, so the remembered dynamic type takes effect with no call to
    // SetBodyType.
    world.SetShape(id, ShapeDesc::Mesh(mesh, true));
    EXPECT_EQ(world.GetSimulatedType(id), BodyType::Dynamic);
    Steps(10);
    // 0.2 s of falling gives about 0.5 * 9.81 * 0.04 = 0.2, clearly past 0.1.
    EXPECT_LT(Moved(id).y, -0.1f);
}
