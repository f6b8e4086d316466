/*
 * Builds small object trees and checks what a transform reports after its own or its parent's
 * state changes. Passing a transform to GameObject::Create makes the new object its child, and
 * SetParent moves an existing one. The tests then read world and local values, links, paths and
 * component searches back from the tree.
 */
#include "platform/scene/GameObject.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace Anvil;

class Hierarchy : public Test::SceneFixture
{
};

// Compares axis by axis within 1e-4, since rotating and scaling in floating point can leave tiny
// rounding errors.
static void ExpectNear(const Vector3& aA, const Vector3& aB)
{
    EXPECT_NEAR(aA.x, aB.x, 1e-4f);
    EXPECT_NEAR(aA.y, aB.y, 1e-4f);
    EXPECT_NEAR(aA.z, aB.z, 1e-4f);
}

TEST_F(Hierarchy, WorldPlacementComposesDownTheTree)
{
    auto& p = GameObject::Create("P");
    p.GetTransform().SetLocalPosition({1, 0, 0});
    p.GetTransform().SetLocalRotation(Math::Euler(0, 90, 0));
    p.GetTransform().SetLocalScale({2, 2, 2});
    auto& c = GameObject::Create("C", p.GetTransform());
    c.GetTransform().SetLocalPosition({0, 0, 1});
    // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0),
    // then shifted by the parent's (1, 0, 0).
    ExpectNear(c.GetTransform().GetPosition(), {3, 0, 0});
    ExpectNear(c.GetTransform().GetLossyScale(), {2, 2, 2});
    const auto before = c.GetTransform().GetVersion();
    p.GetTransform().SetLocalPosition({0, 0, 0});
    // Moving the parent must change the child's version as well, or code comparing versions would
    // keep a stale world position.
    EXPECT_NE(c.GetTransform().GetVersion(), before);
    ExpectNear(c.GetTransform().GetPosition(), {2, 0, 0});
}

TEST_F(Hierarchy, SetParentKeepsWorldOrLocal)
{
    auto& p = GameObject::Create("P");
    p.GetTransform().SetPosition({5, 0, 0});
    auto& c = GameObject::Create("C");
    c.GetTransform().SetPosition({1, 1, 1});
    c.GetTransform().SetParent(&p.GetTransform(), true);
    ExpectNear(c.GetTransform().GetPosition(), {1, 1, 1});
    // With true the world position stays, so the local x becomes 1 - 5 = -4.
    ExpectNear(c.GetTransform().GetLocalPosition(), {-4, 1, 1});
    auto& d = GameObject::Create("D");
    d.GetTransform().SetPosition({1, 1, 1});
    d.GetTransform().SetParent(&p.GetTransform(), false);
    // With false the local position stays, so the world x becomes 5 + 1 = 6.
    ExpectNear(d.GetTransform().GetPosition(), {6, 1, 1});
    // C and D stop counting as roots once parented, which leaves P.
    EXPECT_EQ(scene->RootCount(), 1);
}

TEST_F(Hierarchy, SetParentRefusesCycles)
{
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B", a.GetTransform());
    // B is already below A, so this call must change neither link.
    a.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(a.GetTransform().GetParent(), nullptr);
    EXPECT_EQ(b.GetTransform().GetParent(), &a.GetTransform());
}

TEST_F(Hierarchy, FindByPathAndSiblingOrder)
{
    auto& root = GameObject::Create("Root");
    auto& a = GameObject::Create("A", root.GetTransform());
    auto& b = GameObject::Create("B", root.GetTransform());
    auto& knob = GameObject::Create("Knob", a.GetTransform());
    // Find takes a path relative to the transform it is called on, while GetPath starts with the
    // root's own name.
    EXPECT_EQ(root.GetTransform().Find("A/Knob"), &knob.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("A/Missing"), nullptr);
    EXPECT_EQ(knob.GetTransform().GetPath(), "Root/A/Knob");
    // A moves from index 0 to 1 and B closes the gap.
    a.GetTransform().SetAsLastSibling();
    EXPECT_EQ(root.GetTransform().GetChild(0), &b.GetTransform());
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1);
}

TEST_F(Hierarchy, ComponentsInChildrenSkipInactiveUnlessAsked)
{
    struct Marker : Component
    {
    };
    auto& root = GameObject::Create("Root");
    auto& a = GameObject::Create("A", root.GetTransform());
    a.AddComponent<Marker>();
    auto& b = GameObject::Create("B", root.GetTransform());
    b.AddComponent<Marker>();
    b.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
    // The search upwards starts at the object itself, so A's own transform is found before Root's.
    EXPECT_EQ(a.GetComponentInParent<Transform>(), &a.GetTransform());
}
