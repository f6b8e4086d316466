/*
 * Runs frames of a small scene and checks how bodies and transforms follow each other: a simulated
 * body writes its position back to its transform, while a kinematic one holds still until it is
 * moved. Forces and moves are requested between frames, and their effect on the transform is read
 * after RunFrames. Further tests cover switching modes, colliders on child objects, removing a
 * body, and settings made before the body is active.
 */
#include "PhysicsSceneFixture.h"

#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Anvil;

namespace
{
class Rigidbodies : public Test::PhysicsScene
{
  protected:
    GameObject& Crate(const std::string& aName, const Vector3& aPosition)
    {
        GameObject& go = Object(aName, aPosition, false);
        Box(go, {1, 1, 1});
        return go;
    }
};
} // namespace

TEST_F(Rigidbodies, DynamicBodiesFallAndWriteBackKinematicOnesStay)
{
    GameObject& falling = Crate("Falling", {0, 10, 0});
    Rigidbody& dyn = Body(falling, false);
    GameObject& held = Crate("Held", {5, 10, 0});
    Rigidbody& kin = Body(held, true);
    GameObject& floating = Crate("Floating", {10, 10, 0});
    Body(floating, false, false);
    RunFrames(50);
    EXPECT_NEAR(dyn.GetVelocity().y, -9.81f, 1e-3f);
    // A speed of 9.81 after 50 frames means one second has passed, or 0.02 s per frame. Stepping
    // speed before position covers 9.81 * 0.0004 * 1275 = 5.003 instead of 4.905, which the
    // tolerance of 0.1 still admits.
    EXPECT_NEAR(falling.GetTransform().GetPosition().y, 10.f - 0.5f * 9.81f, 0.1f);
    EXPECT_EQ(held.GetTransform().GetPosition(), Vector3(5, 10, 0));
    EXPECT_EQ(floating.GetTransform().GetPosition(), Vector3(10, 10, 0));

    // Let go: the kinematic body starts falling from rest; catch the other one.
    kin.SetKinematic(false);
    dyn.SetKinematic(true);
    const Vector3 caught = falling.GetTransform().GetPosition();
    RunFrames(1);
    EXPECT_NEAR(kin.GetVelocity().y, -9.81f * kStep, 1e-4f);
    EXPECT_LT(held.GetTransform().GetPosition().y, 10.f);
    EXPECT_EQ(dyn.GetVelocity(), Vector3(0, 0, 0));
    EXPECT_EQ(falling.GetTransform().GetPosition(), caught);
}

TEST_F(Rigidbodies, ADroppedPartFallsSpinsAndTurnsSolid)
{
    GameObject& floor = Crate("Floor", {0, -1, 0});
    floor.GetComponent<BoxCollider>()->SetSize({20, 1, 20});
    GameObject& piece = Object("Piece", {0, 2, 0}, false);
    GameObject& part = GameObject::Create("Part", piece.GetTransform());
    BoxCollider& collider = Box(part, {1, 0.2f, 0.4f}, true);
    Rigidbody& rb = Body(part, true);
    RunFrames(5);
    EXPECT_EQ(part.GetTransform().GetPosition(), Vector3(0, 2, 0));

    part.GetTransform().SetParent(nullptr, true);
    rb.SetKinematic(false);
    rb.AddTorque(Vector3(0, 0, 10), ForceMode::Impulse);
    EXPECT_NEAR(rb.GetAngularVelocity().z, 7.f, 1e-3f); // the usual limit of 7 rad/s
    RunFrames(5);
    const Vector3 right = part.GetTransform().GetRotation() * Vector3(1, 0, 0);
    // Five frames of 0.02 s at 7 rad/s turn the part by about 0.7 rad.
    EXPECT_GT(std::atan2(right.y, right.x), 0.5f); // turned counter-clockwise about +z
    EXPECT_LT(part.GetTransform().GetPosition().y, 2.f);

    // The part is still in the air near y = 2, so it turns solid before it reaches the floor.
    collider.SetTrigger(false);
    RunFrames(200);
    // Now solid: it rests on the floor (top at -0.5) instead of falling through.
    EXPECT_GT(part.GetTransform().GetPosition().y, -0.5f);
    // The box is 0.2 thick, so lying flat its centre rests near -0.4.
    EXPECT_LT(part.GetTransform().GetPosition().y, 0.f);
}

TEST_F(Rigidbodies, KinematicMovePositionReachesTheTransformAfterTheStep)
{
    GameObject& saw = Crate("Saw", {0, 0, 0});
    Rigidbody& rb = Body(saw, true);
    rb.MovePosition({1, 0, 0});
    EXPECT_EQ(saw.GetTransform().GetPosition(), Vector3(0, 0, 0));
    RunFrames(1);
    EXPECT_EQ(saw.GetTransform().GetPosition(), Vector3(1, 0, 0));
    // The speed follows from the move: 1 unit in 0.02 s is 50 units per second. A step without a
    // new move brings it back to zero.
    EXPECT_NEAR(rb.GetVelocity().x, 1.f / kStep, 1e-2f);
    RunFrames(1);
    EXPECT_EQ(rb.GetVelocity(), Vector3(0, 0, 0));
    // A transform moved in the same frame is where the next move starts from.
    saw.GetTransform().SetPosition({5, 0, 0});
    rb.MovePosition({5, 1, 0});
    RunFrames(1);
    EXPECT_EQ(saw.GetTransform().GetPosition(), Vector3(5, 1, 0));
    EXPECT_NEAR(rb.GetVelocity().y, 1.f / kStep, 1e-2f);
}

TEST_F(Rigidbodies, ABodyWithItsColliderOnAChildCarriesIt)
{
    GameObject& player = Object("Player", {0, 10, 0}, false);
    Rigidbody& rb = Body(player, false);
    GameObject& shape = GameObject::Create("Shape", player.GetTransform());
    shape.GetTransform().SetLocalPosition({0, 0, 3});
    Box(shape, {1, 1, 1}, true);
    rb.SetVelocity({0, 0, 0});
    RunFrames(25);
    // Half a second of falling covers about 1.25. The child's box sits 3 ahead, so a ray at the
    // parent's new height meets its near face at 2.5 only if both fell together.
    const float y = player.GetTransform().GetPosition().y;
    EXPECT_LT(y, 9.f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, y, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.transform, &shape.GetTransform());
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(Rigidbodies, RemovingTheBodyLeavesItsCollidersStatic)
{
    GameObject& crate = Crate("Crate", {0, 10, 0});
    Rigidbody& rb = Body(crate, false);
    BoxCollider& box = *crate.GetComponent<BoxCollider>();
    RunFrames(10);
    EXPECT_EQ(box.GetAttachedRigidbody(), &rb);
    Object::Destroy(&rb);
    RunFrames(1);
    // Sampled one frame after Destroy, so a last move during that frame does not affect the
    // comparison. rb must not be used from here on.
    const Vector3 at = crate.GetTransform().GetPosition();
    RunFrames(10);
    EXPECT_EQ(crate.GetTransform().GetPosition(), at);
    EXPECT_EQ(box.GetAttachedRigidbody(), nullptr);
    EXPECT_EQ(Physics::World().GetBodyType(box.GetId()), BodyType::Static);
}

TEST_F(Rigidbodies, SettingsApplyWhetherSetBeforeOrAfterEnabling)
{
    GameObject& a = Crate("A", {0, 0, 0});
    Rigidbody& early = a.AddComponent<Rigidbody>();
    GameObject& b = Crate("B", {5, 0, 0});
    b.SetActive(false);
    // Added to an inactive object, so mass and gravity are kept as settings until SetActive(true)
    // gives it a body.
    Rigidbody& late = b.AddComponent<Rigidbody>();
    late.SetMass(3.f);
    late.SetUseGravity(false);
    late.SetVelocity({1, 0, 0}); // no body yet: ignored
    b.SetActive(true);
    early.SetMass(2.f);
    early.SetUseGravity(false);
    early.AddForce({4, 0, 0}, ForceMode::Impulse);
    late.AddForce({6, 0, 0}, ForceMode::Impulse);
    // An impulse changes the speed by impulse / mass: 4 / 2 and 6 / 3 both give 2. Had the earlier
    // velocity been kept, late would show 3.
    EXPECT_NEAR(early.GetVelocity().x, 2.f, 1e-5f);
    EXPECT_NEAR(late.GetVelocity().x, 2.f, 1e-5f);
    RunFrames(10);
    EXPECT_NEAR(a.GetTransform().GetPosition().y, 0.f, 1e-5f);
    EXPECT_NEAR(b.GetTransform().GetPosition().x, 5.f + 10 * kStep * 2.f, 1e-3f);
}
