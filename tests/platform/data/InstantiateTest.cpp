/*
 * Copies live objects with Instantiate and checks what a copy takes over and what it gets for
 * itself. Objects are changed after they are created, so copied live state can be told from values
 * read again from a template. References inside the copied tree must lead to the copy's own parts,
 * while those leading out of it keep their target. Placement under a parent, unregistered
 * component types and destroyed originals are covered as well.
 */
#include "DataTestSupport.h"

#include "platform/data/Instantiate.h"
#include "platform/data/Template.h"

#include <gtest/gtest.h>

using namespace Anvil;
using namespace Anvil::Test;

namespace
{
class CloneTest : public DataFixture
{
};
} // namespace

TEST_F(CloneTest, ALiveObjectIsCopiedWithItsFieldsAndInnerReferencesPointAtTheCopies)
{
    // Blade is referred to by a single field and from inside a list, so both kinds of reference
    // have to be redirected.
    Write(
        "Tools/Saw",
        R"({"components": [{"type": "Everything", "count": 1, "knob": {"ref": "Blade"}, "knobs": [{"ref": "Blade"}],
        "tuning": {"steps": 9}}],
        "children": [{"name": "Blade", "components": [{"type": "Knob", "value": 2}]}, {"name": "Off", "active": false}]})");
    GameObject* original = Instantiate("Tools/Saw");
    ASSERT_NE(original, nullptr);
    GameObject& outside = GameObject::Create("Outside");
    Everything* oe = original->GetComponent<Everything>();
    oe->count = 42; // changed at run time: the copy takes the live value
    oe->target = &outside;
    oe->GetGameObject().GetTransform().SetPosition(Vector3(3, 0, 0));
    Knob* originalBlade = original->GetTransform().Find("Blade")->GetGameObject().GetComponent<Knob>();
    originalBlade->SetEnabled(false);

    GameObject* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    // The first Instantiate already named the original Saw(Clone), and copying adds the suffix
    // again.
    EXPECT_EQ(copy->GetName(), "Saw(Clone)(Clone)");
    EXPECT_EQ(copy->GetTransform().GetPosition(), Vector3(3, 0, 0));
    Everything* ce = copy->GetComponent<Everything>();
    ASSERT_NE(ce, nullptr);
    EXPECT_NE(ce, oe);
    EXPECT_EQ(ce->count, 42);
    EXPECT_EQ(ce->tuning.steps, 9);
    EXPECT_TRUE(ce->awoke);
    // 42 rather than the template's 1 shows that the live fields were in place before this was
    // recorded; awakeKnob below shows the same for redirected references.
    EXPECT_EQ(ce->awakeCount, 42);

    Knob* copyBlade = copy->GetTransform().Find("Blade")->GetGameObject().GetComponent<Knob>();
    ASSERT_NE(copyBlade, nullptr);
    EXPECT_EQ(ce->knob.Get(), copyBlade);
    EXPECT_EQ(ce->awakeKnob, copyBlade);
    ASSERT_EQ(ce->knobs.size(), 1u);
    EXPECT_EQ(ce->knobs[0].Get(), copyBlade);
    // Being disabled was set at run time too, and is copied along with the fields.
    EXPECT_FALSE(copyBlade->IsEnabled());
    EXPECT_FLOAT_EQ(copyBlade->value, 2.f);
    // A reference out of the copied tree still points where it did.
    EXPECT_EQ(ce->target.Get(), &outside);
    EXPECT_FALSE(copy->GetTransform().Find("Off")->GetGameObject().ActiveSelf());
    // The original is left as it was.
    EXPECT_EQ(oe->knob.Get(), originalBlade);
}

TEST_F(CloneTest, UnderAParentLocalValuesAreKept)
{
    GameObject& original = GameObject::Create("Part");
    original.GetTransform().SetLocalPosition(Vector3(1, 0, 0));
    original.AddComponent<Knob>().value = 7;
    GameObject& holder = GameObject::Create("Holder");
    holder.GetTransform().SetPosition(Vector3(0, 10, 0));
    GameObject* copy = Instantiate(original, &holder.GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().GetParent(), &holder.GetTransform());
    // The local (1, 0, 0) is kept, so the holder's (0, 10, 0) is added to it.
    EXPECT_EQ(copy->GetTransform().GetPosition(), Vector3(1, 10, 0));
    EXPECT_FLOAT_EQ(copy->GetComponent<Knob>()->value, 7.f);
    // With true the world position is kept instead, and the holder's offset does not move the
    // copy.
    GameObject* world = Instantiate(original, &holder.GetTransform(), true);
    EXPECT_EQ(world->GetTransform().GetPosition(), Vector3(1, 0, 0));
}

TEST_F(CloneTest, UnregisteredComponentsAreSkippedWithAWarning)
{
    struct Unregistered : Component
    {
    };
    GameObject& original = GameObject::Create("Thing");
    original.AddComponent<Unregistered>();
    original.AddComponent<Knob>();
    LogCapture log;
    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    EXPECT_NE(copy->GetComponent<Knob>(), nullptr);
    EXPECT_EQ(log.Count(Severity::Warning, "unregistered type"), 1) << log.Dump();
    Object::Destroy(&original);
    EXPECT_EQ(Instantiate(original), nullptr); // destroyed (not yet freed): nothing to copy
}
