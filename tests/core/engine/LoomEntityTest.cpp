/*
 * Checks that node lists follow the entities in the engine and the components on them. A node
 * list, or family, holds a node for an entity in the engine that has the components its node type
 * names. Adding or removing an entity, or a component through the entity, updates the lists, and
 * so does destroying the game object. The families and the entity list belong to the engine and
 * not to the test, so the fixture releases the families after each test.
 */
#include "core/engine/LoomEngine.h"

#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Loom;
using Anvil::GameObject;

namespace
{
struct Speed : Anvil::Component
{
    float value = 1.f;
};
struct Health : Anvil::Component
{
    int value = 10;
};
// Adds nothing of its own. It exists to have a component whose exact type differs from the Health
// that a node asks for.
struct Armor : Health
{
};

using SpeedNode = LoomNode<Speed>;
using MoverNode = LoomNode<Speed, Health>;

class EntityTest : public Anvil::Test::SceneFixture
{
  protected:
    void TearDown() override
    {
        // Families outlive a test; start each one without them.
        LoomEngine::ReleaseNodes(LoomEngine::GetNodes<SpeedNode>());
        LoomEngine::ReleaseNodes(LoomEngine::GetNodes<MoverNode>());
        SceneFixture::TearDown();
        // Some tests end with entities still in the engine. The base teardown comes first because
        // it has to take those out along with the scene.
        EXPECT_TRUE(LoomEngine::Entities().empty());
    }

    // The entity is created on a new object but not added to the engine, since when that happens
    // is what the tests vary. Without a parent the object is placed at the top of the scene.
    LoomEntity& MakeEntity(const std::string& aName, Anvil::Transform* aParent = nullptr)
    {
        GameObject& go = aParent ? GameObject::Create(aName, *aParent) : GameObject::Create(aName);
        return go.AddComponent<LoomEntity>();
    }
};
} // namespace

TEST_F(EntityTest, AddAndRemoveTellTheEntity)
{
    LoomEntity& e = MakeEntity("e");
    int added = 0, removed = 0;
    // The comparison adds 1 only when the event passes this very entity, so the count checks the
    // argument as well as the number of calls.
    e.EventEntityAddedToEngine.Subscribe([&](LoomEntity* aE) { added += aE == &e; });
    e.EventEntityRemovedFromEngine.Subscribe([&](LoomEntity* aE) { removed += aE == &e; });
    LoomEngine::AddEntity(&e);
    EXPECT_TRUE(e.IsAddedToEngine());
    EXPECT_EQ(LoomEngine::Entities(), (std::vector<LoomEntity*>{&e}));
    LoomEngine::RemoveEntity(&e);
    EXPECT_FALSE(e.IsAddedToEngine());
    EXPECT_TRUE(LoomEngine::Entities().empty());
    EXPECT_EQ(added, 1);
    EXPECT_EQ(removed, 1);
}

TEST_F(EntityTest, AddingTwiceIsIgnoredWithAWarning)
{
    Anvil::Test::LogCapture log;
    LoomEntity& e = MakeEntity("twice");
    LoomEngine::AddEntity(&e);
    LoomEngine::AddEntity(&e);
    EXPECT_EQ(LoomEngine::Entities().size(), 1u);
    // The second add leaves the list as it was and is reported once, with the object's name.
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "Entity `twice` is already added."), 1);
    LoomEngine::RemoveEntity(&e);
}

TEST_F(EntityTest, NodesOfEntitiesAddedBeforeTheFamilyExists)
{
    LoomEntity& a = MakeEntity("a");
    Speed& speed = *a.Add<Speed>();
    LoomEntity& b = MakeEntity("b"); // no Speed
    LoomEngine::AddEntity(&a);
    LoomEngine::AddEntity(&b);

    // The first request builds the family from entities already in the engine. b is among them,
    // but has no Speed and gets no node.
    LoomNodeList<SpeedNode>& nodes = LoomEngine::GetNodes<SpeedNode>();
    ASSERT_EQ(nodes.Count(), 1);
    EXPECT_EQ(nodes[0]->Entity, &a);
    EXPECT_EQ(nodes[0]->Component1, &speed);
    EXPECT_EQ(&LoomEngine::GetNodes<SpeedNode>(), &nodes); // one family per node type

    // b gets its node once the missing component is added through the entity.
    std::vector<SpeedNode*> seen;
    // Subscribed when the node of a already exists. Nodes from before are not announced again, so
    // just the one for b is seen.
    nodes.EventNodeAdded.Subscribe([&](SpeedNode* aNode) { seen.push_back(aNode); });
    b.Add<Speed>();
    ASSERT_EQ(nodes.Count(), 2);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(nodes[1]->Entity, &b);
}

TEST_F(EntityTest, MultiComponentNodesFollowComponentChanges)
{
    LoomNodeList<MoverNode>& movers = LoomEngine::GetNodes<MoverNode>();
    LoomEntity& e = MakeEntity("mover");
    LoomEngine::AddEntity(&e);
    Speed* speed = e.Add<Speed>();
    // One of the two components is not enough; the node appears when the second one arrives.
    EXPECT_EQ(movers.Count(), 0);
    Health* health = e.Add<Health>();
    ASSERT_EQ(movers.Count(), 1);
    EXPECT_EQ(movers[0]->Component1, speed);
    EXPECT_EQ(movers[0]->Component2, health);

    int removed = 0;
    movers.EventNodeRemoved.Subscribe(
        [&](MoverNode* aNode)
        {
            ++removed;
            EXPECT_EQ(aNode->Entity, &e); // the node keeps its references until reused
        });
    EXPECT_EQ(e.Remove<Speed>(), speed);
    EXPECT_EQ(movers.Count(), 0);
    EXPECT_EQ(removed, 1);
    // Remove also destroys the component, and that shows at once, without running a frame. The
    // returned pointer is good for comparing, not for further use as a component.
    EXPECT_FALSE(speed->IsAlive());
}

TEST_F(EntityTest, RemovingADerivedComponentStillDropsTheNode)
{
    // The family asks for Health; the entity's component is an Armor.
    LoomNodeList<MoverNode>& movers = LoomEngine::GetNodes<MoverNode>();
    LoomEntity& e = MakeEntity("armored");
    e.Add<Speed>();
    Armor* armor = e.Add<Armor>();
    LoomEngine::AddEntity(&e);
    ASSERT_EQ(movers.Count(), 1);
    EXPECT_EQ(movers[0]->Component2, armor);
    // The component leaves as an Armor, a type the family does not name. Matching by exact type
    // would miss it and leave a node pointing to a component that is gone.
    e.Remove(armor);
    EXPECT_EQ(movers.Count(), 0);
}

TEST_F(EntityTest, NodesAreRecycled)
{
    LoomNodeList<SpeedNode>& nodes = LoomEngine::GetNodes<SpeedNode>();
    LoomEntity& a = MakeEntity("a");
    LoomEntity& b = MakeEntity("b");
    a.Add<Speed>();
    b.Add<Speed>();
    LoomEngine::AddEntity(&a);
    SpeedNode* first = nodes[0];
    LoomEngine::RemoveEntity(&a);
    LoomEngine::AddEntity(&b);
    // The node given up by a is handed out again for b at the same address. A node pointer kept
    // after its removal can therefore come to describe another entity.
    EXPECT_EQ(nodes[0], first);
    EXPECT_EQ(nodes[0]->Entity, &b);
}

TEST_F(EntityTest, HierarchySkipsInactiveSubtrees)
{
    // Stage
    //   a (entity)
    //     a1 (entity)
    //   hidden (inactive, entity)
    //     h1 (entity, active)
    //   plain (no entity)
    //     p1 (entity)
    GameObject& stage = GameObject::Create("Stage");
    LoomEntity& a = MakeEntity("a", &stage.GetTransform());
    LoomEntity& a1 = MakeEntity("a1", &a.GetTransform());
    LoomEntity& hidden = MakeEntity("hidden", &stage.GetTransform());
    LoomEntity& h1 = MakeEntity("h1", &hidden.GetTransform());
    GameObject& plain = GameObject::Create("plain", stage.GetTransform());
    LoomEntity& p1 = MakeEntity("p1", &plain.GetTransform());
    hidden.GetGameObject().SetActive(false);

    LoomEngine::AddEntitiesFromHierarchy("Stage");
    // Parents come before their children. The object without an entity is walked through to reach
    // p1, while the inactive one hides its whole subtree, h1 included, although h1 itself is
    // active.
    EXPECT_EQ(LoomEngine::Entities(), (std::vector<LoomEntity*>{&a, &a1, &p1}));
    EXPECT_FALSE(h1.IsAddedToEngine());

    LoomEngine::RemoveEntitiesFromHierarchy("Stage");
    EXPECT_TRUE(LoomEngine::Entities().empty());

    // The transform form stops at the first object without an entity.
    LoomEngine::AddEntity(plain, true);
    EXPECT_TRUE(LoomEngine::Entities().empty());
    // The flag decides about the children: with false just this entity is added, with true a1
    // follows as well.
    LoomEngine::AddEntity(a.GetGameObject(), false);
    EXPECT_EQ(LoomEngine::Entities(), (std::vector<LoomEntity*>{&a}));
    LoomEngine::RemoveEntity(&a);
    LoomEngine::AddEntity(a.GetTransform(), true);
    EXPECT_EQ(LoomEngine::Entities(), (std::vector<LoomEntity*>{&a, &a1}));
    LoomEngine::RemoveEntitiesFromHierarchy(stage.GetTransform());
    LoomEngine::RemoveEntity(&a);
    EXPECT_TRUE(LoomEngine::Entities().empty());
}

TEST_F(EntityTest, MissingHierarchyRootIsAsserted)
{
    Anvil::Test::LogCapture log;
    LoomEngine::AddEntitiesFromHierarchy("Nowhere");
    LoomEngine::RemoveEntitiesFromHierarchy("Nowhere");
    // The assertion is logged and control returns to the caller, so both calls are made and
    // counted.
    EXPECT_EQ(log.Count(Anvil::Severity::Assert, "Can't find `Nowhere` object on scene."), 2);
}

TEST_F(EntityTest, DestroyedEntityLeavesTheEngine)
{
    LoomNodeList<SpeedNode>& nodes = LoomEngine::GetNodes<SpeedNode>();
    LoomEntity& e = MakeEntity("doomed");
    e.Add<Speed>();
    LoomEngine::AddEntity(&e);
    ASSERT_EQ(nodes.Count(), 1);
    Anvil::Object::Destroy(&e.GetGameObject());
    // A frame is run before checking, which gives the destruction time to finish. Nobody calls
    // RemoveEntity: the entity takes itself out, and its node goes with it.
    RunFrames(1);
    EXPECT_EQ(nodes.Count(), 0);
    EXPECT_TRUE(LoomEngine::Entities().empty());
}

TEST_F(EntityTest, LockedListDefersChangesAndReleasedListStaysEmpty)
{
    LoomNodeList<SpeedNode>& nodes = LoomEngine::GetNodes<SpeedNode>();
    LoomEntity& a = MakeEntity("a");
    LoomEntity& b = MakeEntity("b");
    a.Add<Speed>();
    b.Add<Speed>();
    LoomEngine::AddEntity(&a);
    nodes.Lock();
    LoomEngine::AddEntity(&b);
    LoomEngine::RemoveEntity(&a);
    // The engine already holds b and no longer a, but the locked list still shows the node of a.
    // Unlock replays both changes, so the count stays 1 while the entity behind it changes.
    EXPECT_EQ(nodes.Count(), 1);
    EXPECT_EQ(nodes[0]->Entity, &a);
    nodes.Unlock();
    ASSERT_EQ(nodes.Count(), 1);
    EXPECT_EQ(nodes[0]->Entity, &b);

    // Releasing empties the list and cuts it off from the engine, but the reference can still be
    // read. The next GetNodes builds another family from the entities present by then, here b and
    // the re-added a.
    LoomEngine::ReleaseNodes(nodes);
    EXPECT_EQ(nodes.Count(), 0);
    LoomEngine::AddEntity(&a);
    EXPECT_EQ(nodes.Count(), 0);                             // no longer updated
    EXPECT_EQ(LoomEngine::GetNodes<SpeedNode>().Count(), 2); // a new family sees both
    LoomEngine::RemoveEntity(&a);
    LoomEngine::RemoveEntity(&b);
}

TEST_F(EntityTest, EntityPlacementReadsTheTransform)
{
    LoomEntity& e = MakeEntity("placed");
    e.SetPosition({1, 2, 3});
    EXPECT_EQ(e.GetPosition(), Anvil::Vector3(1, 2, 3));
    EXPECT_EQ(e.GetGameObject().GetTransform().GetPosition(), Anvil::Vector3(1, 2, 3));
    // The transform counts as a component of the entity although it was never added through it.
    // The second form takes the type at run time.
    EXPECT_TRUE(e.Has<Anvil::Transform>());
    EXPECT_FALSE(e.Has(typeid(Speed)));
}
