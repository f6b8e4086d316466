/*
 * Checks which items DrawList hands to a camera and in what order, and the Bounds arithmetic for
 * boxes. The fixture puts cubes on the forward axis of a camera at the origin, and DrawnDepths
 * reads their z back in draw order, so an expected list is simply a row of depths. Items hold raw
 * pointers, and the fixture owns the mesh and materials behind them.
 */
#include "platform/render/DrawList.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
class DrawListSorting : public ::testing::Test
{
  protected:
    // Camera at the origin looking along +Z.
    CameraData camera = []
    {
        CameraData c;
        c.view = CameraMath::View({0, 0, 0}, Math::Identity());
        c.projection = CameraMath::Perspective(60.f, 1.f, 0.1f, 100.f);
        return c;
    }();
    std::shared_ptr<Mesh> cube = Primitives::Box();

    std::shared_ptr<Material> MaterialAt(int aQueue)
    {
        auto m = std::make_shared<Material>(Shader::Find("Lit"));
        m->SetRenderQueue(aQueue);
        // Keeps the material alive for the whole test, even if the caller drops its own pointer.
        materials.push_back(m);
        return m;
    }
    void Add(const std::shared_ptr<Material>& aMaterial, float aZ, int aLayer = 0)
    {
        list.Add({cube.get(), aMaterial.get(), glm::translate(Matrix4(1.f), Vector3(0, 0, aZ)), aLayer});
    }
    std::vector<float> DrawnDepths()
    {
        std::vector<const DrawItem*> out;
        list.Collect(camera, out);
        std::vector<float> z;
        // glm matrices are stored by column, so model[3] is the translation that Add put in.
        for (auto* item : out)
            z.push_back(item->model[3].z);
        return z;
    }

    DrawList list;
    std::vector<std::shared_ptr<Material>> materials;
};

TEST_F(DrawListSorting, OpaqueFrontToBackTransparentBackToFrontQueuesFirst)
{
    const auto opaque = MaterialAt(RenderQueue::Geometry);
    const auto baked = MaterialAt(2503); // baked lines: above 2500, so sorted like transparent
    const auto transparent = MaterialAt(RenderQueue::Transparent);
    const auto background = MaterialAt(RenderQueue::Background);
    Add(transparent, 5);
    Add(opaque, 9);
    Add(transparent, 20);
    Add(opaque, 3);
    Add(baked, 4);
    Add(baked, 12);
    Add(background, 50);
    // The queue decides first, so the background leads in spite of its depth of 50. Opaque items
    // follow as 3, 9, then baked as 12, 4 and transparent as 20, 5.
    EXPECT_EQ(DrawnDepths(), (std::vector<float>{50, 3, 9, 12, 4, 20, 5}));
}

TEST_F(DrawListSorting, EqualKeysKeepInsertionOrder)
{
    const auto a = MaterialAt(RenderQueue::Transparent);
    const auto b = MaterialAt(RenderQueue::Transparent);
    // x = 1 and x = -1 at the same z are equally far from the camera, by depth as well as by
    // straight distance, so only insertion order is left to decide.
    list.Add({cube.get(), a.get(), glm::translate(Matrix4(1.f), Vector3(1, 0, 10)), 0});
    list.Add({cube.get(), b.get(), glm::translate(Matrix4(1.f), Vector3(-1, 0, 10)), 0});
    std::vector<const DrawItem*> out;
    list.Collect(camera, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]->material, a.get());
    EXPECT_EQ(out[1]->material, b.get());
}

TEST_F(DrawListSorting, CullingMaskFrustumAndIncompleteItemsAreLeftOut)
{
    const auto m = MaterialAt(-1);
    Add(m, 5, 0);
    Add(m, 6, 5);
    Add(m, 7, 31);
    Add(m, -5, 0);  // behind the camera
    Add(m, 150, 0); // past the far plane
    list.Add({nullptr, m.get(), Matrix4(1.f), 0});
    list.Add({cube.get(), nullptr, Matrix4(1.f), 0});
    list.Add({cube.get(), m.get(), Matrix4(1.f), 40}); // no such layer
    // Bits 0 and 31 are set, so the item on layer 5 at depth 6 drops out. The unsigned literals
    // keep bit 31 from being a sign bit.
    camera.cullingMask = (1u << 0) | (1u << 31);
    EXPECT_EQ(DrawnDepths(), (std::vector<float>{5, 7}));

    camera.frustumCulling = false;
    // The items at -5 and 150 come back, while the mask and the checks for incomplete items still
    // apply. 5 and -5 tie because the sort goes by distance, not signed depth.
    EXPECT_EQ(DrawnDepths(), (std::vector<float>{5, -5, 7, 150})); // equal distances keep insertion order
}

TEST(Bounds, TransformedBoxStaysAround)
{
    const Bounds b{{0, 0, 0}, {1, 2, 3}};
    // A quarter turn about y swaps the x and z extents, (1, 2, 3) to (3, 2, 1); extents must stay
    // positive whatever sign the rotation gives.
    const Bounds r = b.Transformed(glm::rotate(Matrix4(1.f), glm::radians(90.f), Vector3(0, 1, 0)));
    EXPECT_NEAR(r.extents.x, 3.f, 1e-5f);
    EXPECT_NEAR(r.extents.z, 1.f, 1e-5f);
    Bounds grow{{0, 0, 0}, {0, 0, 0}};
    // The box now spans (0, -1, 0) to (2, 0, 0). It has no thickness in z, so Contains must count
    // points on the border as inside.
    grow.Encapsulate(Vector3(2, -1, 0));
    EXPECT_EQ(grow.Min(), Vector3(0, -1, 0));
    EXPECT_TRUE(grow.Contains({1, -0.5f, 0}));
}
} // namespace
} // namespace Anvil
