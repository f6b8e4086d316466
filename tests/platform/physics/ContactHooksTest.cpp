/*
 * Checks which objects hear trigger and collision hooks, in which step, and what a collision looks
 * like from each side. Objects carry a recorder that appends every hook to one shared list; a test
 * runs frames, drains the list with Take() and compares the text. A pair needs at least one side
 * with a body, so the usual setup is a static trigger zone and a kinematic probe inside it. Many
 * tests call Take() once just to throw away the opening calls, so that what follows shows only the
 * change under test.
 */
#include "PhysicsSceneFixture.h"

#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace Anvil;
using Calls = std::vector<std::string>;

namespace
{
// Which side hears a pair first is not specified; within one step, compare as sets.
Calls Sorted(Calls aCalls)
{
    // The argument is a copy, so the caller's list keeps its order.
    std::sort(aCalls.begin(), aCalls.end());
    return aCalls;
}

class ContactHooks : public Test::PhysicsScene
{
  protected:
    // Null until ProbeInZone() runs. The objects belong to the scene, so these must not be used
    // once a destroyed object has been freed.
    GameObject* zone = nullptr;
    GameObject* probe = nullptr;
    BoxCollider* zoneCollider = nullptr;

    // A trigger zone around the origin and a kinematic probe that starts inside it.
    void ProbeInZone()
    {
        zone = &Object("Zone", {0, 0, 0});
        zoneCollider = &Box(*zone, {2, 2, 2}, true);
        probe = &Object("Probe", {0, 0, 0});
        probe->AddComponent<SphereCollider>().SetRadius(0.25f);
        // The body is what lets the pair form: the zone has none, and two colliders without bodies
        // are not matched.
        Body(*probe, true);
    }
};
} // namespace

TEST_F(ContactHooks, TriggerEnterStayExitReachBothObjects)
{
    ProbeInZone();
    // Moves the probe out before the first frame, so no overlap at the origin is ever reported.
    probe->GetTransform().SetPosition({-2, 0, 0});
    Calls seen;
    for (int k = 1; k <= 12; ++k)
    {
        // Box half size 1 plus radius 0.25 means overlap while |x| < 1.25. Step 2 is at -1.4 and
        // step 3 at -1.1, so it enters at 3; step 10 is at 1.0 and step 11 at 1.3, so it leaves at
        // 11.
        probe->GetTransform().SetPosition({-2.f + 0.3f * static_cast<float>(k), 0, 0});
        RunFrames(1);
        char step[8];
        // The leading zero makes text order match step order, "03" before "10", which the sorted
        // comparison relies on.
        std::snprintf(step, sizeof step, "%02d ", k);
        for (const std::string& c : Take())
            seen.push_back(step + c);
    }
    Calls expected;
    for (int k = 3; k <= 10; ++k)
    {
        const std::string what = k == 3 ? "TriggerEnter" : "TriggerStay";
        char step[8];
        std::snprintf(step, sizeof step, "%02d ", k);
        // The brackets make the right side a std::string first; step is a char array and cannot be
        // added to a literal.
        expected.push_back(step + ("Probe." + what + "(Zone)"));
        expected.push_back(step + ("Zone." + what + "(Probe)"));
    }
    expected.push_back("11 Probe.TriggerExit(Zone)");
    expected.push_back("11 Zone.TriggerExit(Probe)");
    EXPECT_EQ(Sorted(seen), expected);
}

TEST_F(ContactHooks, StayRunsOnEveryFixedStep)
{
    ProbeInZone();
    // The first step gives the two enters and the second the two stays. Comparing the halves
    // separately checks the order of the steps but not the order within one.
    Time::SetFixedFrameTime(2 * kStep); // two fixed steps a frame
    RunFrames(1);
    const Calls first = Take();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(Sorted({first[0], first[1]}), (Calls{"Probe.TriggerEnter(Zone)", "Zone.TriggerEnter(Probe)"}));
    EXPECT_EQ(Sorted({first[2], first[3]}), (Calls{"Probe.TriggerStay(Zone)", "Zone.TriggerStay(Probe)"}));
    Time::SetTimeScale(0); // no steps, no hooks
    RunFrames(3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ContactHooks, DisablingTheZoneColliderExitsAtTheNextStep)
{
    ProbeInZone();
    RunFrames(2);
    // Drops the enter and the stay of the two frames above.
    Take();
    zoneCollider->SetEnabled(false);
    EXPECT_TRUE(Take().empty()); // not from inside the call
    RunFrames(1);
    // The zone's own components are still enabled, so they hear it too.
    EXPECT_EQ(Sorted(Take()), (Calls{"Probe.TriggerExit(Zone)", "Zone.TriggerExit(Probe)"}));
    RunFrames(2);
    EXPECT_TRUE(Take().empty());
    zoneCollider->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(Sorted(Take()), (Calls{"Probe.TriggerEnter(Zone)", "Zone.TriggerEnter(Probe)"}));
}

TEST_F(ContactHooks, DeactivatingTheZoneTellsOnlyTheProbe)
{
    ProbeInZone();
    RunFrames(1);
    Take();
    // This switches off the zone's recorder along with its collider, unlike disabling the collider
    // alone, so only the probe is left to hear the exit.
    zone->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(Take(), (Calls{"Probe.TriggerExit(Zone)"}));
}

TEST_F(ContactHooks, DestroyingTheZoneMidOverlapExitsOnceAtTheEndOfTheFrame)
{
    ProbeInZone();
    RunFrames(1);
    Take();
    Object::Destroy(zone); // as if from Update; freed at the end of this frame
    // Frees the zone without running a physics step, so the exit must come from the freeing
    // itself.
    SceneManager::Flush();
    EXPECT_EQ(Take(), (Calls{"Probe.TriggerExit(Zone)"}));
    RunFrames(3);
    EXPECT_TRUE(Take().empty());
    // Only the probe's collider is left.
    EXPECT_EQ(Physics::World().Count(), 1u);
}

TEST_F(ContactHooks, ADeactivatedZoneDestroyedBeforeTheNextStepStillEndsThePair)
{
    ProbeInZone();
    RunFrames(1);
    Take();
    zone->SetActive(false); // its exit waits for the next step...
    Object::Destroy(zone);  // ...but the zone is freed before that: the exit goes out as it is freed
    SceneManager::Flush();
    EXPECT_EQ(Take(), (Calls{"Probe.TriggerExit(Zone)"}));
    RunFrames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ContactHooks, DestroyingBothSidesTellsNoOne)
{
    ProbeInZone();
    RunFrames(1);
    Take();
    // By the time the pair ends neither side can be told, so the list stays empty rather than
    // holding a lone exit.
    Object::Destroy(zone);
    Object::Destroy(probe);
    RunFrames(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Physics::World().Count(), 0u);
}

TEST_F(ContactHooks, DestroyingTheProbeFromItsOwnEnterHook)
{
    ProbeInZone();
    Time::SetFixedFrameTime(3 * kStep); // more steps follow in the same frame
    // Destroys the probe while its own hook is running. Three steps fit in this frame, so the
    // later ones meet a probe that is marked dead but not yet freed; they must bring no stay.
    probe->GetComponent<Anvil::Test::ContactRecorder>()->onTriggerEnter = [&](Collider&)
    { Object::Destroy(probe); };
    RunFrames(2);
    // The probe is dead from its enter on: only the zone hears the exit, at the next step.
    const Calls got = Take();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(Sorted({got[0], got[1]}), (Calls{"Probe.TriggerEnter(Zone)", "Zone.TriggerEnter(Probe)"}));
    EXPECT_EQ(got[2], "Zone.TriggerExit(Probe)");
}

TEST_F(ContactHooks, OnlyEnabledComponentsHearContacts)
{
    ProbeInZone();
    // Only the recorder is off. The zone's collider stays in the world, so the pair still forms
    // and the probe hears it.
    zone->GetComponent<Anvil::Test::ContactRecorder>()->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(Take(), (Calls{"Probe.TriggerEnter(Zone)"}));
}

TEST_F(ContactHooks, ABodysObjectHearsItsChildColliders)
{
    GameObject& tool = Object("Tool", {0, 0, 0});
    // Tool has a body but no collider of its own; what it hears comes through its child.
    Body(tool, true);
    GameObject& tip = GameObject::Create("Tip", tool.GetTransform());
    // Tip is not made by Object(), so it needs its recorder attached by hand.
    tip.AddComponent<Anvil::Test::ContactRecorder>().log = &calls;
    Box(tip, {0.2f, 0.2f, 0.2f}, true);
    GameObject& step = Object("StepTrigger", {0, 0, 0});
    Box(step, {1, 1, 1}, true);
    RunFrames(1);
    // Three calls for one pair: Tip owns the collider and Tool the body, while the trigger hears
    // of Tip once and not of Tool.
    EXPECT_EQ(Sorted(Take()), (Calls{"StepTrigger.TriggerEnter(Tip)", "Tip.TriggerEnter(StepTrigger)",
                                     "Tool.TriggerEnter(StepTrigger)"}));
}

TEST_F(ContactHooks, StaticCollidersDoNotMeetEachOther)
{
    // The boxes overlap by 1.5 along x from the start, so the silence comes from the missing
    // bodies and not from distance.
    GameObject& a = Object("A", {0, 0, 0});
    Box(a, {2, 2, 2}, true);
    GameObject& b = Object("B", {0.5f, 0, 0});
    Box(b, {2, 2, 2});
    RunFrames(3);
    EXPECT_TRUE(Take().empty());
    Body(b, true); // a kinematic body makes it a mover
    RunFrames(1);
    EXPECT_EQ(Sorted(Take()), (Calls{"A.TriggerEnter(B)", "B.TriggerEnter(A)"}));
}

TEST_F(ContactHooks, CollisionsSeenFromEachSide)
{
    // The ground's top is at -0.5 + 0.5 = 0 and the ball's underside starts at 1, so it lands
    // after about 0.45 s, well within the 2.4 s run, and rests with its centre at 0.5.
    GameObject& ground = Object("Ground", {0, -0.5f, 0});
    Box(ground, {10, 1, 10});
    GameObject& ball = Object("Ball", {0, 1.5f, 0});
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    Body(ball, false);
    Calls firsts;
    for (int i = 0; i < 120; ++i)
    {
        RunFrames(1);
        // Stays are left out, so a bounce that broke contact would show up as an extra exit and
        // enter.
        for (const std::string& c : Take())
            if (c.find("Stay") == std::string::npos) firsts.push_back(c);
    }
    EXPECT_EQ(Sorted(firsts), (Calls{"Ball.CollisionEnter(Ground)", "Ground.CollisionEnter(Ball)"}));
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.5f, 0.02f);

    // Holds the latest enter or stay, since exits do not overwrite it.
    const Collision& seenByBall = ball.GetComponent<Anvil::Test::ContactRecorder>()->lastCollision;
    const Collision& seenByGround = ground.GetComponent<Anvil::Test::ContactRecorder>()->lastCollision;
    EXPECT_EQ(seenByBall.gameObject, &ground);
    // The ground has no body, so the ball is given null here.
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByGround.gameObject, &ball);
    EXPECT_EQ(seenByGround.rigidbody, ball.GetComponent<Rigidbody>());
    ASSERT_GE(seenByBall.contactCount, 1);
    ASSERT_GE(seenByGround.contactCount, 1);
    // The normal points towards the side being told: up for the ball, down for the ground.
    EXPECT_NEAR(seenByBall.GetContact(0).normal.y, 1.f, 1e-3f);
    EXPECT_NEAR(seenByGround.GetContact(0).normal.y, -1.f, 1e-3f);
    EXPECT_NEAR(seenByBall.GetContact(0).point.y, 0.f, 0.05f);

    ball.GetTransform().SetPosition({0, 5, 0});
    RunFrames(1);
    EXPECT_EQ(Sorted(Take()), (Calls{"Ball.CollisionExit(Ground)", "Ground.CollisionExit(Ball)"}));
}

TEST_F(ContactHooks, ADynamicBodyMovingByItsVelocityEntersAndLeavesAStaticTrigger)
{
    // The radii add up to 1.0 and the centres are 0.3 apart in height, so they touch while |z| is
    // below sqrt(1 - 0.09), about 0.95.
    zone = &Object("Zone", {0, 0.3f, 0});
    auto& sphere = zone->AddComponent<SphereCollider>();
    sphere.SetRadius(0.55f);
    sphere.SetTrigger(true);
    probe = &Object("Probe", {0, 0, -2});
    probe->AddComponent<SphereCollider>().SetRadius(0.45f);
    Rigidbody& body = Body(*probe, false, false);
    Calls seen;
    for (int k = 0; k < 60; ++k)
    {
        // Set again each frame to hold the speed at 3. That is 0.06 a step, so 60 steps carry the
        // probe from -2 to 1.6, right through the zone.
        body.SetVelocity({0, 0, 3});
        RunFrames(1);
        // rfind with position 0 tests for a prefix, so only the probe's own calls are kept.
        for (const std::string& c : Take())
            if (c.rfind("Probe.", 0) == 0 && c.find("Stay") == std::string::npos) seen.push_back(c);
    }
    EXPECT_EQ(seen, (Calls{"Probe.TriggerEnter(Zone)", "Probe.TriggerExit(Zone)"}));
}
