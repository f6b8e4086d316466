/*
 * Tests the searches up and down an object tree, the tag and component checks on ancestors, the
 * early wake-up of inactive objects and the copying of components between objects. Each test
 * starts from the same small tree, built by the fixture, and compares returned pointers with the
 * markers placed there. The copy tests register their component types first, because the copy
 * depends on that registration.
 */
#include "core/extensions/SceneObjectExtension.h"
#include "core/extensions/ComponentExtension.h"

#include "platform/scene/RefField.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Loom;
using Anvil::Component;
using Anvil::GameObject;

namespace
{
// Counts its Awake calls, so that a test can tell whether and how often the component was woken.
struct Marker : Component
{
    int awakes = 0;
    void Awake() override { ++awakes; }
};
struct Other : Component
{
};

struct Crate : Component
{
    int weight = 1;
    std::string label = "crate";
    Anvil::Ref<GameObject> target;
    static void Reflect(Anvil::TypeBuilder<Crate>& aType)
    {
        // Only fields listed here are known to the reflection that CopyTo relies on, so a new
        // field needs an entry to be copied.
        aType.Field("weight", &Crate::weight).Field("label", &Crate::label).Field("target", &Crate::target);
    }
};
struct BigCrate : Crate
{
    float volume = 2.f;
    static void Reflect(Anvil::TypeBuilder<BigCrate>& aType)
    {
        // Base pulls in the three fields of Crate; without it a copy would carry over the volume
        // alone.
        aType.Base<Crate>().Field("volume", &BigCrate::volume);
    }
};
// Has no Reflect, and no test registers it, which makes it the failing case for CopyTo.
struct Unregistered : Component
{
};

class SceneObjectExtensionTest : public Anvil::Test::SceneFixture
{
  protected:
    // root
    //   a (Marker)
    //     a1 (Marker, inactive)
    //       a1x (Marker)
    //   b (tag "Tool")
    //     b1 (Other)
    void SetUp() override
    {
        SceneFixture::SetUp();
        root = &GameObject::Create("root");
        a = &GameObject::Create("a", root->GetTransform());
        a1 = &GameObject::Create("a1", a->GetTransform());
        a1x = &GameObject::Create("a1x", a1->GetTransform());
        b = &GameObject::Create("b", root->GetTransform());
        b1 = &GameObject::Create("b1", b->GetTransform());
        // The root carries a Marker too. It is what the upward search from b1 ends at, since
        // neither b1 nor b has one.
        rootMarker = &root->AddComponent<Marker>();
        aMarker = &a->AddComponent<Marker>();
        a1Marker = &a1->AddComponent<Marker>();
        a1xMarker = &a1x->AddComponent<Marker>();
        b1->AddComponent<Other>();
        b->SetTag("Tool");
        // Only a1 is switched off, but a1x below it becomes inactive in the tree as well, so the
        // default searches pass over both.
        a1->SetActive(false);
    }
    GameObject *root, *a, *a1, *a1x, *b, *b1;
    Marker *rootMarker, *aMarker, *a1Marker, *a1xMarker;
};
} // namespace

TEST_F(SceneObjectExtensionTest, InParentSkipsInactiveLevels)
{
    // The search starts at the object itself: a1x and a1 are skipped as inactive and a is the
    // first hit. With true, the Marker on a1x is found at once.
    EXPECT_EQ(SceneObjectExtension::GetComponentInParentExtended<Marker>(*a1x), aMarker);
    EXPECT_EQ(SceneObjectExtension::GetComponentInParentExtended<Marker>(*a1x, true), a1xMarker);
    EXPECT_EQ(SceneObjectExtension::GetComponentInParentExtended<Marker>(*b1), rootMarker);
    // b1 holds an Other, but it is not an ancestor of a, so it does not count.
    EXPECT_EQ(SceneObjectExtension::GetComponentInParentExtended<Other>(*a), nullptr);
}

TEST_F(SceneObjectExtensionTest, OnlyChildrenNeverTheObjectItself)
{
    EXPECT_EQ(SceneObjectExtension::GetOnlyComponentInChildren<Marker>(*root), aMarker);
    EXPECT_EQ(SceneObjectExtension::GetOnlyComponentInChildren<Marker>(*a), nullptr); // a1 is inactive
    EXPECT_EQ(SceneObjectExtension::GetOnlyComponentInChildren<Marker>(*a, true), a1Marker);
    EXPECT_EQ(ComponentExtension::GetOnlyComponentInChildren<Marker>(*aMarker, true), a1Marker);

    EXPECT_EQ(SceneObjectExtension::GetOnlyComponentsInChildren<Marker>(*root),
              (std::vector<Marker*>{aMarker}));
    // The root's own Marker is in neither list, and a parent's Marker comes before those of its
    // children.
    EXPECT_EQ(SceneObjectExtension::GetOnlyComponentsInChildren<Marker>(*root, true),
              (std::vector<Marker*>{aMarker, a1Marker, a1xMarker}));
}

TEST_F(SceneObjectExtensionTest, AncestorsTagsAndComponents)
{
    EXPECT_TRUE(SceneObjectExtension::IsChildOfTag(*b1, "Tool"));
    // b carries the tag itself, which the strict check ignores; the HasOr form below accepts it.
    EXPECT_FALSE(SceneObjectExtension::IsChildOfTag(*b, "Tool"));
    EXPECT_TRUE(SceneObjectExtension::HasOrIsChildOfTag(*b, "Tool"));
    // Tags are compared with regard to case.
    EXPECT_FALSE(SceneObjectExtension::HasOrIsChildOfTag(*b1, "tool"));
    EXPECT_TRUE(ComponentExtension::IsChildOfTag(b1->GetTransform(), "Tool"));

    EXPECT_TRUE(SceneObjectExtension::IsChildOfComponent<Marker>(*b1));
    // The root has a Marker but no parent, so only the HasOr form finds one.
    EXPECT_FALSE(SceneObjectExtension::IsChildOfComponent<Marker>(*root));
    EXPECT_TRUE(SceneObjectExtension::HasOrIsChildOfComponent<Marker>(*root));
    EXPECT_FALSE(SceneObjectExtension::HasOrIsChildOfComponent<Other>(*a1x));
}

TEST_F(SceneObjectExtensionTest, AwakeAndDeactivateWakesOnce)
{
    GameObject& go = GameObject::Create("late");
    go.SetActive(false);
    Marker& m = go.AddComponent<Marker>();
    // Adding a component to an inactive object does not wake it.
    EXPECT_EQ(m.awakes, 0);
    SceneObjectExtension::AwakeAndDeactivate(go);
    EXPECT_EQ(m.awakes, 1);
    EXPECT_FALSE(go.ActiveSelf());
    // The object has been awake before, so a second call must not run Awake again.
    SceneObjectExtension::AwakeAndDeactivate(go);
    EXPECT_EQ(m.awakes, 1);
}

TEST_F(SceneObjectExtensionTest, CopyToCopiesRegisteredFields)
{
    Anvil::RegisterComponent<Crate>("Crate");
    Anvil::RegisterComponent<BigCrate>("BigCrate");

    BigCrate& original = a->AddComponent<BigCrate>();
    // All four values differ from the defaults, so a freshly made component that was never filled
    // in would fail the checks below.
    original.weight = 7;
    original.label = "heavy";
    original.target = b;
    original.volume = 9.f;

    BigCrate* copy = ComponentExtension::CopyTo(original, *b1);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &original);
    EXPECT_EQ(copy->weight, 7);
    EXPECT_EQ(copy->label, "heavy");
    // The reference is copied as a reference: both crates point at the same object b, not at a
    // duplicate of it.
    EXPECT_EQ(copy->target.Get(), b);
    EXPECT_FLOAT_EQ(copy->volume, 9.f);

    // AddIfMissing reuses; Add makes another one.
    original.weight = 8;
    EXPECT_EQ(ComponentExtension::CopyTo(original, *b1), copy);
    EXPECT_EQ(copy->weight, 8);
    // The last argument asks for the source to be removed after the copy, which turns the call
    // into a move; the final check sees the original dead.
    BigCrate* second = ComponentExtension::CopyTo(original, *b1, ComponentExtension::CopyMode::Add, true);
    EXPECT_NE(second, copy);
    EXPECT_EQ(b1->GetComponents<BigCrate>().size(), 2u);
    EXPECT_FALSE(original.IsAlive());
}

TEST_F(SceneObjectExtensionTest, CopyToReusedBaseCopiesCommonFields)
{
    Anvil::RegisterComponent<Crate>("Crate");
    Anvil::RegisterComponent<BigCrate>("BigCrate");
    Crate& plain = b1->AddComponent<Crate>();
    BigCrate& big = a->AddComponent<BigCrate>();
    big.weight = 3;
    Crate& asBase = big;
    // The source is a BigCrate seen as a Crate. The plain Crate on b1 is reused rather than a
    // BigCrate added, and it takes the fields both types have; the volume has no place to go.
    EXPECT_EQ(ComponentExtension::CopyTo(asBase, *b1), &plain);
    EXPECT_EQ(plain.weight, 3);
}

TEST_F(SceneObjectExtensionTest, CopyToUnregisteredTypeIsReported)
{
    Anvil::Test::LogCapture log;
    Unregistered& u = a->AddComponent<Unregistered>();
    EXPECT_EQ(ComponentExtension::CopyTo(u, *b1), nullptr);
    EXPECT_EQ(log.Count(Anvil::Severity::Error, "is not registered as a component"), 1);
    // A refused copy must leave nothing behind on the target.
    EXPECT_EQ(b1->GetComponent<Unregistered>(), nullptr);
}
