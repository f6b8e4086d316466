/*
 * Checks route planning on small courses made of physics boxes, and the conversion of a world
 * direction into a stick position. Each planner test builds its boxes, syncs their transforms to
 * physics, surveys the area and then asks for cell kinds or a way. That order matters because
 * planning works on what the survey recorded. The stick test stands apart and needs neither a
 * scene nor a survey.
 */
#include "autoplay/CoursePlanner.h"

#include "autoplay/bots/SteerBot.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Kiln;
using namespace Anvil;

namespace
{
class CoursePlannerTest : public Test::SceneFixture
{
  protected:
    // aPosition is the centre and aSize the full extent. The floor, centred at y = -0.1 and 0.2
    // high, therefore has its top at y = 0, where the obstacles stand.
    BoxCollider& Box(const char* aName, Vector3 aPosition, Vector3 aSize, bool aTrigger = false)
    {
        auto& go = GameObject::Create(aName, scene);
        go.GetTransform().SetPosition(aPosition);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(aSize);
        box.SetTrigger(aTrigger);
        return box;
    }
    // A floor 10 wide and 20 deep, a wall across z = 5 with a gap at x in [2, 4], and a hazard
    // across the left of z = 10.
    void Course()
    {
        Box("Floor", {0, -0.1f, 8}, {10, 0.2f, 20});
        // Centre -1.5 and width 7 cover x from -5 to 2, and the right wall covers 4 to 5. Together
        // they close the floor except for the gap.
        Box("WallLeft", {-1.5f, 0.5f, 5}, {7, 1, 0.5f});
        Box("WallRight", {4.5f, 0.5f, 5}, {1, 1, 0.5f});
        Box("Hazard", {-2, 0.5f, 10}, {6, 1, 1.4f}, true);
        // No frame runs between placing the boxes and surveying them, so the new positions are
        // handed to physics explicitly.
        Physics::SyncTransforms();
    }
    // Colliders count as hazards by object name, so a test's hazard box must be called exactly
    // "Hazard".
    void Survey(const Vector3& aFrom, const Vector3& aTo)
    {
        planner.Survey(
            aFrom, aTo,
            [](const Collider& aCollider) { return aCollider.GetGameObject().GetName() == "Hazard"; }, {});
    }
    CoursePlanner planner{CourseOptions{0.5f, 0.45f, 6.f}};
};

TEST_F(CoursePlannerTest, TheFloorIsFreeAndWhatStandsOnItIsBlockedOrAHazard)
{
    Course();
    Survey({0, 0.45f, 0}, {0, 0, 15});
    EXPECT_EQ(planner.KindAt({0, 0, 2}), CoursePlanner::CellKind::Free);
    EXPECT_EQ(planner.KindAt({0, 0, 5}), CoursePlanner::CellKind::Blocked);
    EXPECT_EQ(planner.KindAt({3, 0, 5}), CoursePlanner::CellKind::Free) << "the gap";
    EXPECT_EQ(planner.KindAt({-2, 0, 10}), CoursePlanner::CellKind::Hazard);
    // The floor ends at x = -5. A spot with nothing to stand on counts as blocked, not as free.
    EXPECT_EQ(planner.KindAt({-6, 0, 8}), CoursePlanner::CellKind::Blocked) << "off the floor";
    EXPECT_FALSE(planner.HazardCells().empty());
}

TEST_F(CoursePlannerTest, TheWayGoesThroughTheGapAndAroundTheHazard)
{
    Course();
    // The straight line would meet the wall at x = -0.67 and the hazard, which spans x from -5 to
    // 1, at x = -1.33. A valid way must swing right for the gap and come back left behind the
    // hazard.
    const Vector3 from{0, 0.45f, 0}, to{-2, 0, 15};
    Survey(from, to);
    const std::vector<Vector3> way = planner.Plan(from, to);
    ASSERT_FALSE(way.empty());
    EXPECT_NEAR(way.back().x, to.x, 1e-4f);
    EXPECT_NEAR(way.back().z, to.z, 1e-4f);
    // Every leg stays on free cells: sample each one finely.
    Vector3 at = from;
    bool gap = false;
    for (const Vector3& next : way)
    {
        // Twenty-one samples per leg, both ends included, catch a leg that cuts a corner between
        // two free waypoints.
        for (int i = 0; i <= 20; ++i)
        {
            const Vector3 p = at + (next - at) * (static_cast<float>(i) / 20.f);
            EXPECT_EQ(planner.KindAt(p), CoursePlanner::CellKind::Free) << p.x << " " << p.z;
            // The band of 0.3 around z = 5 takes in the wall's full thickness, from 4.75 to 5.25.
            // One sample inside the gap is enough to set the flag.
            if (std::fabs(p.z - 5.f) < 0.3f) gap = gap || (p.x > 2.f && p.x < 4.f);
        }
        at = next;
    }
    EXPECT_TRUE(gap);
}

TEST_F(CoursePlannerTest, AHazardIsCrossedOnlyWhenThereIsNoOtherWay)
{
    Box("Floor", {0, -0.1f, 8}, {10, 0.2f, 20});
    // Ten wide, this hazard reaches from edge to edge of the floor and leaves no way round.
    Box("Hazard", {0, 0.5f, 8}, {10, 1, 1.4f}, true);
    Physics::SyncTransforms();
    const Vector3 from{0, 0.45f, 0}, to{0, 0, 15};
    Survey(from, to);
    const std::vector<Vector3> way = planner.Plan(from, to);
    ASSERT_FALSE(way.empty()) << "the only way crosses the hazard";
    // The floor stops at z = 18, so z = 40 cannot be reached. Plan reports that with an empty way.
    EXPECT_TRUE(planner.Plan(from, {0, 0, 40}).empty()) << "off the surveyed floor";
}

TEST(SteerBotStick, TheStickFollowsTheCameraAxes)
{
    // The expected sticks have unit length. For back left, the forward part is divided by cos 42 =
    // 0.7431, which turns (-1, -1) into (-1, -1.3456); dividing by its length of 1.6765 gives
    // (-0.5965, -0.8026).
    const struct
    {
        const char* name;
        Quaternion camera;
        Vector3 world;
        Vector2 stick;
    } cases[] = {
        {"looking ahead, forward", Math::Euler(42, 0, 0), {0, 0, 1}, {0, 1}},
        {"looking ahead, right", Math::Euler(42, 0, 0), {1, 0, 0}, {1, 0}},
        // The camera's forward axis runs only cos 42 along the ground: the stick leans forward more.
        {"looking ahead, back left", Math::Euler(42, 0, 0), {-1, 0, -1}, {-0.5965f, -0.8026f}},
        {"turned right, forward", Math::Euler(30, 90, 0), {1, 0, 0}, {0, 1}},
        {"turned round, forward", Math::Euler(30, 180, 0), {0, 0, 1}, {0, -1}},
    };
    for (const auto& c : cases)
    {
        const Vector2 stick = SteerBot::StickFor(c.camera, c.world);
        EXPECT_NEAR(stick.x, c.stick.x, 1e-3f) << c.name;
        EXPECT_NEAR(stick.y, c.stick.y, 1e-3f) << c.name;
    }
    // A camera looking straight down has no forward direction along the ground, and the wanted
    // direction is zero too. The stick must be exactly zero, not the result of dividing by a zero
    // length.
    EXPECT_EQ(SteerBot::StickFor(Math::Euler(90, 0, 0) * Math::Euler(0, 0, 0), {0, 0, 0}), Vector2(0, 0));
}
} // namespace
