/*
 * Holds a scripted pointer over the practice board and checks that the cursor sits under it at the
 * set distance from the camera, and that the bar animates during the hold and stops after the
 * release.
 */
#include "tools/paint/Brash.h"

#include "tests/tools/paint/PaintToolsFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;

namespace
{
using BrashTest = Test::PaintToolsFixture;

TEST_F(BrashTest, TheCursorFollowsTheHeldPointerAtItsDepthAndAnimatesTheBarOnlyWhileHeld)
{
    ASSERT_TRUE(StartBoard());
    auto& cursor = Make<Brash>("Cursor");
    cursor.distance = 3.f;
    RunFrames(1);
    ASSERT_EQ(cursor.Bar(), progress);
    const Anvil::Vector2 at(300.f, 700.f);
    input.Script().Down(at).Wait(5).Up();
    RunFrames(3);
    EXPECT_TRUE(progress->isActivePlay);
    const Anvil::Camera& camera = *Anvil::Camera::Main();
    Anvil::Test::ExpectNearVector(cursor.GetTransform().GetPosition(),
                                  camera.ScreenToWorldPoint({at.x, at.y, 3.f}));
    // Projecting back to the screen confirms the place in pixels, to within half a pixel.
    const Anvil::Vector3 screen = camera.WorldToScreenPoint(cursor.GetTransform().GetPosition());
    EXPECT_NEAR(screen.x, at.x, 0.5f);
    EXPECT_NEAR(screen.y, at.y, 0.5f);
    RunFrames(6);
    EXPECT_FALSE(progress->isActivePlay) << "released: the animation stops";
}
} // namespace
