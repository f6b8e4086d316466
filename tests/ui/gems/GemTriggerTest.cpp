/*
 * Rolls a ball into a trigger sphere and checks that the gem switches its own object off on
 * contact.
 */
#include "ui/gems/GemTrigger.h"

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Transform.h"
#include "tests/ui/ScreenFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using namespace Anvil;

namespace
{
class GemTriggerTest : public Kiln::Test::ScreenFixture
{
};

TEST_F(GemTriggerTest, ARollingBodySwitchesTheGemOff)
{
    Physics::Install();
    GameObject& gem = GameObject::Create("Gem");
    gem.GetTransform().SetPosition({0, 0.75f, 4});
    auto& trigger = gem.AddComponent<SphereCollider>();
    trigger.SetRadius(0.55f);
    trigger.SetTrigger(true);
    gem.AddComponent<GemTrigger>();

    GameObject& ball = GameObject::Create("Ball");
    ball.GetTransform().SetPosition({0, 0.46f, 0});
    ball.AddComponent<SphereCollider>().SetRadius(0.45f);
    auto& body = ball.AddComponent<Rigidbody>();
    // There is no floor in this scene, so with gravity the ball would drop below the gem.
    body.SetUseGravity(false);
    RunFrames(1);
    // The spheres touch when their centres are 1.0 apart. With 0.29 of height between them that is
    // at about z = 3.04, roughly one second at 3 units a second. The velocity is set again before
    // each frame to keep the speed steady, and the frame limit ends the loop if no contact comes.
    for (int i = 0; i < 120 && gem.ActiveSelf(); ++i)
    {
        body.SetVelocity({0, 0, 3});
        RunFrames(1);
    }
    EXPECT_FALSE(gem.ActiveSelf());
}
} // namespace
