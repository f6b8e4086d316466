/*
 * Checks how Singleton finds its instance among the components in the scene, keeps it, and
 * searches again once it is destroyed or when none was found.
 */
#include "core/scene/Singleton.h"

#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace Loom;
using Anvil::GameObject;

namespace
{
struct Manager : Singleton<Manager>
{
};
using SingletonTest = Anvil::Test::SceneFixture;
} // namespace

TEST_F(SingletonTest, LooksUpCachesAndLooksUpAgainWhenDestroyed)
{
    EXPECT_EQ(Manager::Instance(), nullptr); // never created by the lookup
    auto& first = GameObject::Create("First").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);

    auto& second = GameObject::Create("Second").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first); // cached

    Anvil::Object::Destroy(&first.GetGameObject());
    // Asked before a frame has run: an instance marked for destruction must already be passed
    // over.
    EXPECT_EQ(Manager::Instance(), &second);
    RunFrames(1);
    EXPECT_EQ(Manager::Instance(), &second);
}

TEST_F(SingletonTest, InactiveComponentsAreNotFound)
{
    auto& go = GameObject::Create("Hidden");
    go.AddComponent<Manager>();
    go.SetActive(false);
    EXPECT_EQ(Manager::Instance(), nullptr);
    // The null result above is not kept, so the component is found as soon as its object is
    // active.
    go.SetActive(true);
    EXPECT_NE(Manager::Instance(), nullptr);
}
