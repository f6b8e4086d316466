/*
 * Checks that the list of live objects gains an object when it is created and loses it when it is
 * really freed, not when it is marked for destruction. It follows one object owned by the test and
 * one owned by the scene through both ways of being freed.
 */
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Anvil;

#ifdef WORKBENCH_LEAK_CHECK
namespace
{
struct Stray : Component
{
};

bool IsLive(const std::string& aName)
{
    // Keeps the list in a local so that begin and end come from the same container.
    const auto live = Object::LiveObjects();
    return std::any_of(live.begin(), live.end(), [&](const Object* o) { return o->GetName() == aName; });
}
} // namespace
#endif

class LeakReport : public Test::SceneFixture
{
};

// What the application reports at exit: every object not yet freed, by name.
TEST_F(LeakReport, LiveObjectsAreTrackedUntilFreed)
{
#ifndef WORKBENCH_LEAK_CHECK
    GTEST_SKIP() << "object tracking is built only in the debug and asan presets";
#else
    // Belongs to no GameObject, so the unique_ptr frees it directly at reset, without waiting for
    // a frame to end.
    auto stray = std::make_unique<Stray>();
    stray->SetName("Stray");
    GameObject& go = GameObject::Create("Bench");
    EXPECT_TRUE(IsLive("Stray"));
    EXPECT_TRUE(IsLive("Bench"));
    Object::Destroy(&go);
    EXPECT_TRUE(IsLive("Bench")); // marked, freed at the end of the frame
    RunFrames(1);
    EXPECT_FALSE(IsLive("Bench"));
    stray.reset();
    EXPECT_FALSE(IsLive("Stray"));
    // The scenes have to be shut down before the list can be expected to be empty.
    SceneManager::Shutdown();
    EXPECT_TRUE(Object::LiveObjects().empty());
#endif
}
