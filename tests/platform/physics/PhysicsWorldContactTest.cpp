/*
 * Checks which overlaps the physics world reports as contact events, and in which step each enter,
 * stay and exit comes. The shared fixture creates colliders, advances the world by one fixed step
 * and turns the events of that step into letters, so a longer history can be compared as one
 * string. Moving, disabling or relayering happens between steps, and the next step shows the new
 * phase. Tests concerned with flags, normals or impulses read the event list directly.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Anvil;

namespace
{
char PhaseLetter(ContactPhase aPhase)
{
    switch (aPhase)
    {
    case ContactPhase::Enter:
        return 'E';
    case ContactPhase::Stay:
        return 'S';
    case ContactPhase::Exit:
        return 'X';
    }
    // A value outside the three phases gives a letter that no expected string contains, so the
    // comparison fails instead of the event being dropped.
    return '?';
}

class Contacts : public ::testing::Test
{
  protected:
    PhysicsWorld world;

    ColliderId Make(const ShapeDesc& aShape, BodyType aType, const Vector3& aPosition, bool aTrigger = false,
                    int aLayer = 0)
    {
        ColliderDesc d;
        d.shape = aShape;
        d.type = aType;
        d.position = aPosition;
        d.isTrigger = aTrigger;
        d.layer = aLayer;
        // Gravity is off so that a dynamic body stays where the test places it; the falling-body
        // test needs the fall and fills its own description instead.
        d.useGravity = false;
        return world.Create(d);
    }

    // Steps once; the letters of the events that concern the pair (a, b), in order ("" when none).
    std::string StepPair(ColliderId aA, ColliderId aB)
    {
        world.Step(PhysicsWorld::FixedStep);
        return PairEvents(aA, aB);
    }
    // Reads the events of the last step without stepping again. Either collider may be reported as
    // a, so both orders are matched, and two events in one step give two letters.
    std::string PairEvents(ColliderId aA, ColliderId aB) const
    {
        std::string s;
        for (const ContactEvent& e : world.Events())
            if ((e.a == aA && e.b == aB) || (e.a == aB && e.b == aA)) s += PhaseLetter(e.phase);
        return s;
    }
};
} // namespace

TEST_F(Contacts, TriggerEntersStaysEveryStepAndExits)
{
    const ColliderId zone = Make(ShapeDesc::Box({2, 2, 2}), BodyType::Static, {0, 0, 0}, true);
    const ColliderId probe = Make(ShapeDesc::Sphere(0.25f), BodyType::Kinematic, {-2, 0, 0});
    std::string seen, expected;
    for (int k = 1; k <= 12; ++k)
    {
        // The box reaches 1 from its centre and the sphere adds 0.25, so they overlap while |x| <
        // 1.25. k = 2 gives x = -1.4 (outside), k = 3 gives -1.1 (E), k = 10 gives 1.0 (still S)
        // and k = 11 gives 1.3 (X). The step that carries out the move must also report its
        // result.
        const float x = -2.f + 0.3f * static_cast<float>(k);
        world.MovePosition(probe, {x, 0, 0});
        const std::string e = StepPair(zone, probe);
        seen += e.empty() ? "-" : e;
        const bool inside = std::abs(x) < 1.25f;
        const bool wasInside = std::abs(x - 0.3f) < 1.25f;
        expected += inside ? (wasInside ? "S" : "E") : (wasInside ? "X" : "-");
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(seen, "--ESSSSSSSX-");
    for (const ContactEvent& e : world.Events())
        EXPECT_TRUE(e.isTrigger);
}

TEST_F(Contacts, DisablingOrRemovingMidOverlapExits)
{
    struct Case
    {
        std::string name;
        bool removeProbe; // else the zone is disabled
        bool collectNow;  // exits straight into the caller's list
    };
    for (const Case& c : std::vector<Case>{{"disable, next step", false, false},
                                           {"disable, collected", false, true},
                                           {"remove, next step", true, false},
                                           {"remove, collected", true, true}})
    {
        PhysicsWorld& w = world;
        const ColliderId zone = Make(ShapeDesc::Box({2, 2, 2}), BodyType::Static, {0, 0, 0}, true);
        const ColliderId probe = Make(ShapeDesc::Sphere(0.25f), BodyType::Kinematic, {0, 0, 0});
        EXPECT_EQ(StepPair(zone, probe), "E") << c.name;
        EXPECT_EQ(StepPair(zone, probe), "S") << c.name;
        // With collectNow the exit lands in this list during the call, and the next step must not
        // report it a second time. Otherwise the list stays empty and the next step reports the
        // exit.
        std::vector<ContactEvent> exits;
        if (c.removeProbe)
            w.Destroy(probe, c.collectNow ? &exits : nullptr);
        else
            w.SetEnabled(zone, false, c.collectNow ? &exits : nullptr);
        // Touching ends with the call itself, even when the exit event is still to come.
        EXPECT_FALSE(w.IsTouching(zone, probe));
        if (c.collectNow)
        {
            ASSERT_EQ(exits.size(), 1u) << c.name;
            EXPECT_EQ(exits[0].phase, ContactPhase::Exit);
            EXPECT_TRUE(exits[0].isTrigger);
            EXPECT_EQ(StepPair(zone, probe), "") << c.name;
        }
        else
            EXPECT_EQ(StepPair(zone, probe), "X") << c.name;
        EXPECT_EQ(StepPair(zone, probe), "") << c.name;
        if (!c.removeProbe)
        {
            // Enabled again while still overlapping: a fresh enter.
            w.SetEnabled(zone, true);
            EXPECT_EQ(StepPair(zone, probe), "E") << c.name;
            w.Destroy(probe);
        }
        // The cases share one world, so both colliders must be gone before the next case starts.
        w.Destroy(zone);
        w.Step(PhysicsWorld::FixedStep);
        EXPECT_EQ(w.Count(), 0u);
    }
}

TEST_F(Contacts, WhoMeetsWhom)
{
    struct Case
    {
        std::string name;
        BodyType typeA;
        bool triggerA;
        BodyType typeB;
        bool triggerB;
        bool meet;
    };
    // Two solids meet here only if one of them is dynamic, while a pair with a trigger needs just
    // one body that is not static.
    const std::vector<Case> cases = {
        {"static trigger, static solid", BodyType::Static, true, BodyType::Static, false, false},
        {"static trigger, kinematic solid", BodyType::Static, true, BodyType::Kinematic, false, true},
        {"kinematic trigger, kinematic trigger", BodyType::Kinematic, true, BodyType::Kinematic, true, true},
        {"static solid, kinematic solid", BodyType::Static, false, BodyType::Kinematic, false, false},
        {"kinematic solid, kinematic solid", BodyType::Kinematic, false, BodyType::Kinematic, false, false},
        {"static solid, dynamic solid", BodyType::Static, false, BodyType::Dynamic, false, true},
        {"dynamic trigger, static solid", BodyType::Dynamic, true, BodyType::Static, false, true},
    };
    for (const Case& c : cases)
    {
        PhysicsWorld w;
        ColliderDesc d;
        d.shape = ShapeDesc::Box({2, 2, 2});
        d.useGravity = false;
        d.type = c.typeA;
        d.isTrigger = c.triggerA;
        const ColliderId a = w.Create(d);
        d.type = c.typeB;
        d.isTrigger = c.triggerB;
        d.position = {0.5f, 0, 0};
        const ColliderId b = w.Create(d);
        w.Step(PhysicsWorld::FixedStep);
        EXPECT_EQ(w.IsTouching(a, b), c.meet) << c.name;
        EXPECT_EQ(w.Events().size(), c.meet ? 1u : 0u) << c.name;
    }
}

TEST_F(Contacts, LayerCollisionMatrixSeparatesPairs)
{
    const ColliderId zone = Make(ShapeDesc::Box({2, 2, 2}), BodyType::Static, {0, 0, 0}, true, 1);
    const ColliderId probe = Make(ShapeDesc::Sphere(0.5f), BodyType::Kinematic, {0, 0, 0}, false, 2);
    world.SetLayerCollision(1, 2, false);
    // Set as (1, 2) and read as (2, 1): the matrix is symmetric.
    EXPECT_FALSE(world.GetLayerCollision(2, 1));
    EXPECT_EQ(StepPair(zone, probe), "");
    world.SetLayerCollision(2, 1, true);
    EXPECT_EQ(StepPair(zone, probe), "E");
    // Nothing has moved; switching the layers off is enough to end the pair with an exit.
    world.SetLayerCollision(1, 2, false);
    EXPECT_EQ(StepPair(zone, probe), "X");
    world.SetLayer(probe, 3);
    EXPECT_EQ(StepPair(zone, probe), "E");
}

TEST_F(Contacts, BecomingSolidEndsTheTriggerPairAndStartsACollision)
{
    const ColliderId ground = Make(ShapeDesc::Box({10, 1, 10}), BodyType::Static, {0, -0.5f, 0});
    // The ground's top is at y = 0 and the part's bottom at 0.45 - 0.5 = -0.05, so they overlap
    // from the start.
    const ColliderId part = Make(ShapeDesc::Box({1, 1, 1}), BodyType::Dynamic, {0, 0.45f, 0}, true);
    EXPECT_EQ(StepPair(ground, part), "E");
    EXPECT_TRUE(world.Events()[0].isTrigger);
    world.SetTrigger(part, false);
    world.Step(PhysicsWorld::FixedStep);
    // One step must close the trigger pair and then open the collision, in that order. The size is
    // asserted because the indexing below needs two events.
    ASSERT_EQ(world.Events().size(), 2u);
    EXPECT_EQ(world.Events()[0].phase, ContactPhase::Exit);
    EXPECT_TRUE(world.Events()[0].isTrigger);
    EXPECT_EQ(world.Events()[1].phase, ContactPhase::Enter);
    EXPECT_FALSE(world.Events()[1].isTrigger);
}

TEST_F(Contacts, FallingBodyCollidesRestsAndLeaves)
{
    const ColliderId ground = Make(ShapeDesc::Box({10, 1, 10}), BodyType::Static, {0, -0.5f, 0});
    ColliderDesc d;
    d.shape = ShapeDesc::Sphere(0.5f);
    d.type = BodyType::Dynamic;
    d.position = {0, 1.5f, 0};
    const ColliderId ball = world.Create(d);

    std::string seen;
    const ContactEvent* enter = nullptr;
    ContactEvent enterCopy;
    for (int i = 0; i < 150; ++i)
    {
        const std::string e = StepPair(ground, ball);
        seen += e.empty() ? "-" : e;
        for (const ContactEvent& ev : world.Events())
            if (ev.phase == ContactPhase::Enter)
            {
                // Copied, since the list belongs to the world and later steps bring their own
                // events. enter stays null until an Enter is seen, so it also serves as a flag.
                enterCopy = ev;
                enter = &enterCopy;
            }
    }
    // Falls for a while, enters once, then stays on every step while resting.
    const std::size_t first = seen.find('E');
    ASSERT_NE(first, std::string::npos) << seen;
    EXPECT_GT(first, 5u);
    EXPECT_EQ(seen.substr(first + 1), std::string(seen.size() - first - 1, 'S')) << seen;
    EXPECT_NEAR(world.GetPosition(ball).y, 0.5f, 0.02f);

    ASSERT_NE(enter, nullptr);
    EXPECT_FALSE(enter->isTrigger);
    ASSERT_GE(enter->contactCount, 1);
    // Seen from the ball, the ground pushes up and comes at it from below.
    const float side = enter->a == ball ? 1.f : -1.f;
    EXPECT_NEAR(enter->contacts[0].normal.y * side, 1.f, 1e-3f);
    EXPECT_NEAR(enter->contacts[0].point.y, 0.f, 0.05f);
    EXPECT_GT(enter->relativeVelocity.y * side, 1.f);
    EXPECT_GT(enter->impulse.y * side, 0.f);

    // The jump leaves a gap of 4.5 below the ball, so the next step has to end the contact.
    world.Teleport(ball, {0, 5, 0}, Math::Identity());
    EXPECT_EQ(StepPair(ground, ball), "X");
}
