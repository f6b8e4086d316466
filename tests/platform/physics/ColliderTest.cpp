/*
 * Checks how collider components on scene objects show up in physics queries, mainly by casting a
 * ray from the origin along +z and comparing the hit distance with hand-worked geometry. A test
 * builds objects through the fixture, changes a transform, layer, shape or enabled state, and
 * casts again. Two timings matter: setters and enabling act at once, while transform and layer
 * changes wait for a physics step or an explicit sync. The last tests cover mesh lookup through a
 * provider and creation through the type registry.
 */
#include "PhysicsSceneFixture.h"

#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Anvil;

namespace
{
class Colliders : public Test::PhysicsScene
{
  protected:
    // Distance along +z from the origin to the first collider, or -1.
    float HitDistance(std::uint32_t aMask = Physics::DefaultRaycastLayers)
    {
        // A miss gives a negative value, so tests can tell it from a hit with a plain "less than
        // zero".
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, aMask) ? hit.distance : -1.f;
    }
};
} // namespace

TEST_F(Colliders, FollowTransformsMovedByCodeAtTheNextStep)
{
    GameObject& wall = Object("Wall", {0, 0, 5}, false);
    // Size is the full edge length: a box of 2 at z = 5 spans 4 to 6, so the ray stops at 4.
    Box(wall, {2, 2, 2});
    EXPECT_NEAR(HitDistance(), 4.f, 1e-4f);

    wall.GetTransform().SetPosition({0, 0, 8});
    EXPECT_NEAR(HitDistance(), 4.f, 1e-4f); // not yet: the world moves with the physics step
    RunFrames(1);
    EXPECT_NEAR(HitDistance(), 7.f, 1e-4f);

    wall.GetTransform().SetPosition({0, 0, 3});
    // Pushes the moved transform into the world without a step: 3 - 1 = 2.
    Physics::SyncTransforms();
    EXPECT_NEAR(HitDistance(), 2.f, 1e-4f);

    // With auto sync on, the query itself picks up the move, with no frame and no explicit sync: 6
    // - 1 = 5.
    Physics::SetAutoSyncTransforms(true);
    wall.GetTransform().SetPosition({0, 0, 6});
    EXPECT_NEAR(HitDistance(), 5.f, 1e-4f);
}

TEST_F(Colliders, ChildrenMoveAndScaleWithTheirParents)
{
    GameObject& holder = Object("Holder", {0, 0, 10}, false);
    GameObject& part = GameObject::Create("Part", holder.GetTransform());
    part.GetTransform().SetLocalPosition({0, 0, -2});
    auto& sphere = part.AddComponent<SphereCollider>();
    sphere.SetRadius(0.5f);
    // World z is 10 - 2 = 8, less the radius of 0.5.
    EXPECT_NEAR(HitDistance(), 7.5f, 1e-4f);

    holder.GetTransform().SetLocalScale({2, 2, 2}); // part now at z = 6, radius 1
    RunFrames(1);
    EXPECT_NEAR(HitDistance(), 5.f, 1e-4f);
    // The scaled offset of -4 turns into +4, so the near side is at 10 + 4 - 1 = 13.
    holder.GetTransform().SetRotation(Math::Euler(0, 180, 0)); // part swings to z = 14
    RunFrames(1);
    EXPECT_NEAR(HitDistance(), 13.f, 1e-4f);

    // The parent's scale still applies: the radius becomes 2 * 2 = 4, and 14 - 4 = 10.
    sphere.SetRadius(2.f); // setters apply at once
    EXPECT_NEAR(HitDistance(), 10.f, 1e-4f);
    sphere.SetCenter({0, 0, 1}); // local, so scaled and turned: 2 towards the origin
    EXPECT_NEAR(HitDistance(), 8.f, 1e-4f);
}

TEST_F(Colliders, RaycastHitNamesColliderTransformAndBody)
{
    GameObject& crate = Object("Crate", {0, 0, 5}, false);
    BoxCollider& box = Box(crate, {2, 2, 2});
    Rigidbody& rb = Body(crate, true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_EQ(hit.transform, &crate.GetTransform());
    EXPECT_NEAR(hit.point.z, 4.f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);

    RaycastHit line;
    // The near face is at z = 4, so a segment ending at 4.5 reaches it and one ending at 3.5 stops
    // short.
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 4.5f}, line));
    EXPECT_EQ(line.collider, &box);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 3.5f}));

    GameObject& far = Object("Far", {0, 0, 9}, false);
    Box(far, {2, 2, 2});
    // Results are expected nearest first, the crate at 4 before the far box at 8.
    const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].transform, &crate.GetTransform());
    EXPECT_EQ(all[1].transform, &far.GetTransform());
}

TEST_F(Colliders, LayersOfObjectsAndMasks)
{
    GameObject& zone = Object("WorkZone", {0, 0, 6}, false);
    Box(zone, {2, 2, 2});
    zone.SetLayer(8);
    GameObject& ignored = Object("Ignored", {0, 0, 3}, false);
    Box(ignored, {2, 2, 2});
    ignored.SetLayer(PhysicsLayers::IgnoreRaycast);
    // The layers were set after the boxes had been added, so a step must carry them into the world
    // before the masks mean anything.
    RunFrames(1);
    // The ignored box is nearer, with its face at 2, but the default mask leaves its layer out, so
    // the ray goes on to the zone at 5.
    EXPECT_NEAR(HitDistance(), 5.f, 1e-4f);
    EXPECT_NEAR(HitDistance(1u << 8), 5.f, 1e-4f);
    EXPECT_NEAR(HitDistance(Physics::AllLayers), 2.f, 1e-4f);
    EXPECT_LT(HitDistance(1u << 9), 0.f);
    zone.SetLayer(9); // picked up at the next step
    RunFrames(1);
    EXPECT_NEAR(HitDistance(1u << 9), 5.f, 1e-4f);
}

TEST_F(Colliders, DisabledInactiveAndDestroyedCollidersLeaveTheWorld)
{
    GameObject& wall = Object("Wall", {0, 0, 5}, false);
    BoxCollider& box = Box(wall, {2, 2, 2});
    // Disabling takes the shape out of the world at once and clears the component's id; no frame
    // is needed.
    box.SetEnabled(false);
    EXPECT_LT(HitDistance(), 0.f);
    EXPECT_TRUE(box.GetId().IsNone());
    box.SetEnabled(true);
    EXPECT_NEAR(HitDistance(), 4.f, 1e-4f);
    wall.SetActive(false);
    EXPECT_LT(HitDistance(), 0.f);
    wall.SetActive(true);
    EXPECT_NEAR(HitDistance(), 4.f, 1e-4f);
    // Destruction is deferred, so a frame has to run before the world is expected to be empty.
    Object::Destroy(&wall);
    RunFrames(1);
    EXPECT_LT(HitDistance(), 0.f);
    EXPECT_EQ(Physics::World().Count(), 0u);
}

TEST_F(Colliders, CapsuleAndMeshComponents)
{
    GameObject& post = Object("Post", {0, 0, 5}, false);
    auto& capsule = post.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(4.f);
    // Direction 2 lays the capsule along z. The height includes the round ends, so it reaches 4 /
    // 2 = 2 from the centre and is hit at 5 - 2 = 3.
    capsule.SetDirection(2);
    EXPECT_NEAR(HitDistance(), 3.f, 1e-4f);
    // Takes the capsule off the ray, which would otherwise hit it before the panel at 7.
    capsule.SetEnabled(false);

    auto quad = std::make_shared<CollisionMesh>();
    quad->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // Both triangles are wound to face -z, towards the ray's origin: for 0, 2, 1 the edges (2, 2,
    // 0) x (2, 0, 0) give (0, 0, -4).
    quad->indices = {0, 2, 1, 0, 3, 2};
    GameObject& panel = Object("Panel", {0, 0, 7}, false);
    auto& mesh = panel.AddComponent<MeshCollider>();
    EXPECT_LT(HitDistance(), 0.f);
    mesh.SetMesh(quad);
    EXPECT_NEAR(HitDistance(), 7.f, 1e-4f);
}

TEST_F(Colliders, MeshColliderAsksTheProviderAndWarnsWithoutAMesh)
{
    Anvil::Test::LogCapture log;
    GameObject& bare = Object("Bare", {0, 0, 7}, false);
    bare.AddComponent<MeshCollider>();
    EXPECT_EQ(log.Count(Severity::Warning, "MeshCollider on 'Bare' has no mesh"), 1) << log.Dump();

    auto quad = std::make_shared<CollisionMesh>();
    quad->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    quad->indices = {0, 2, 1, 0, 3, 2};
    int asked = 0;
    // The provider is shared by all mesh colliders and this lambda refers to locals, so it must be
    // cleared before the test returns.
    MeshCollider::SetMeshProvider(
        [&](MeshCollider&)
        {
            ++asked;
            return quad;
        });
    GameObject& panel = Object("Panel", {0, 0, 4}, false);
    // The provider is asked while the component is being added, which is why it can be removed on
    // the next line.
    panel.AddComponent<MeshCollider>();
    MeshCollider::SetMeshProvider({});
    EXPECT_EQ(asked, 1);
    EXPECT_NEAR(HitDistance(), 4.f, 1e-4f);
}

TEST_F(Colliders, DesignerDataCreatesThemThroughTheRegistry)
{
    RegisterPhysicsTypes();
    const TypeInfo* info = TypeRegistry::Find("BoxCollider");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->isComponent);
    ASSERT_TRUE(info->addComponent);
    for (const char* field : {"isTrigger", "center", "size"})
        EXPECT_NE(info->FindField(field), nullptr) << field;
    for (const char* name : {"SphereCollider", "CapsuleCollider", "MeshCollider", "Rigidbody", "Collider"})
        EXPECT_NE(TypeRegistry::Find(name), nullptr) << name;
    const TypeInfo* rb = TypeRegistry::Find("Rigidbody");
    for (const char* field : {"mass", "useGravity", "isKinematic", "drag", "angularDrag"})
        EXPECT_NE(rb->FindField(field), nullptr) << field;

    // As the data loader does: fields are written before the component wakes.
    GameObject& wall = Object("Wall", {0, 0, 5}, false);
    {
        // The batch holds back waking until the end of this scope. The write below goes straight
        // to the field, not through SetSize, so it has to land before the component wakes and
        // builds its shape.
        SceneManager::ActivationBatch batch;
        void* c = info->addComponent(&wall);
        void* owner = nullptr;
        // The lookup also fills in owner, and that pointer, not c, is what access needs.
        const FieldInfo* size = info->FindField("size", c, &owner);
        ASSERT_NE(size, nullptr);
        *static_cast<Vector3*>(size->access(owner)) = Vector3(2, 2, 6);
    }
    // A depth of 6 puts the near face at 5 - 3 = 2, which shows that the written size was used.
    EXPECT_NEAR(HitDistance(), 2.f, 1e-4f);
}
