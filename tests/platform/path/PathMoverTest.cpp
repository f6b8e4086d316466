/*
 * Tests the component that carries an object along a path at constant speed. The fixture lays a
 * straight track of length 2 from the origin along x and puts a cart on it at speed 1, so seconds,
 * distance and x can be compared directly. The tests run simulated time and read the cart's
 * transform.
 */
#include "platform/path/PathMover.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathCreator.h"
#include "platform/scene/GameObject.h"

#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
class PathMoverFixture : public Test::SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        GameObject& track = GameObject::Create("Track");
        path = &track.AddComponent<PathCreator>();
        path->SetBezierPath(BezierPath(std::vector<Vector3>{{0, 0, 0}, {2, 0, 0}}));
        mover = &GameObject::Create("Cart").AddComponent<PathMover>();
        mover->SetPath(path);
        mover->SetSpeed(1.f);
    }
    float X() const { return mover->GetTransform().GetPosition().x; }
    // Both point to components owned by scene objects, so they are valid only while the test's
    // scene exists.
    PathCreator* path = nullptr;
    PathMover* mover = nullptr;
};

TEST_F(PathMoverFixture, MovesAtItsSpeedAndHandlesTheEndsAsTold)
{
    struct Case
    {
        EndOfPathInstruction end;
        float after1s;
        float after3s;
    };
    // The second run adds to the first, 3 units in total. On a track of 2, Loop gives 3 - 2 = 1,
    // Reverse gives 4 - 3 = 1 and Stop holds at 2.
    for (const Case c :
         {Case{EndOfPathInstruction::Loop, 1.f, 1.f}, Case{EndOfPathInstruction::Reverse, 1.f, 1.f},
          Case{EndOfPathInstruction::Stop, 1.f, 2.f}})
    {
        SCOPED_TRACE(int(c.end));
        mover->SetEndOfPath(c.end);
        // The mover is shared by the cases, so each has to start from the beginning again.
        mover->SetDistance(0.f);
        RunFor(1.0);
        EXPECT_NEAR(X(), c.after1s, 0.02f);
        RunFor(2.0);
        EXPECT_NEAR(X(), c.after3s, 0.02f);
    }
    // Reverse runs back: half a second later it is nearer the start.
    mover->SetEndOfPath(EndOfPathInstruction::Reverse);
    // Distance 2.5 is on the way back, at x = 4 - 2.5 = 1.5. Half a second later it is 3, at x =
    // 1. A full cycle there and back is 4.
    mover->SetDistance(2.5f);
    RunFor(0.5);
    EXPECT_NEAR(X(), 1.f, 0.02f);
    EXPECT_LE(mover->GetDistance(), 4.f); // kept inside one cycle
}

TEST_F(PathMoverFixture, FacesAlongThePathAndDoesNothingWithoutOne)
{
    RunFrames(2);
    const Vector3 forward = mover->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.f, 1e-3f);
    mover->SetPath(nullptr);
    const Vector3 before = mover->GetTransform().GetPosition();
    RunFrames(10);
    EXPECT_EQ(mover->GetTransform().GetPosition(), before);
}
} // namespace
} // namespace Anvil
