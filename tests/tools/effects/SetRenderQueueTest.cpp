#include "tests/tools/effects/EffectsFixture.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

namespace Kiln
{
namespace
{
using namespace Anvil;

// Designer data fills the protected queue list before the object wakes; the test does the same.
class QueuesFromData : public SetRenderQueue
{
  public:
    void SetQueues(std::vector<int> aQueues) { m_queues = std::move(aQueues); }
};

class SetRenderQueueTest : public Test::EffectsFixture
{
  protected:
    // A renderer with aMaterials materials, its own copies once the component applied.
    MeshRenderer& Renderer(int aMaterials)
    {
        GameObject& go = GameObject::Create("Line", scene);
        auto& r = go.AddComponent<MeshRenderer>();
        std::vector<std::shared_ptr<Material>> materials;
        for (int i = 0; i < aMaterials; ++i)
            materials.push_back(std::make_shared<Material>("Unlit"));
        r.SetSharedMaterials(materials);
        shared = materials;
        return r;
    }
    std::vector<std::shared_ptr<Material>> shared;
};

TEST_F(SetRenderQueueTest, EachEntrySetsItsSlotAndExtraEntriesOrSlotsAreLeftAlone)
{
    struct Case
    {
        int materials;
        std::vector<int> queues;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {2, {2503, 2600, 2700}, {2503, 2600}}, // three entries, two materials
        {3, {2503}, {2503, 2000, 2000}},       // one entry, three materials
        {1, {}, {2000}},                       // no entries
    };
    for (const Case& c : cases)
    {
        MeshRenderer& r = Renderer(c.materials);
        r.GetGameObject().SetActive(false);
        r.GetGameObject().AddComponent<QueuesFromData>().SetQueues(c.queues);
        r.GetGameObject().SetActive(true);
        std::vector<int> queues;
        for (Material* m : r.GetMaterials())
            queues.push_back(m->GetRenderQueue());
        EXPECT_EQ(queues, c.expected) << c.materials << " materials";
        // The shared materials are untouched: the renderer got its own copies.
        for (const auto& m : shared)
            EXPECT_EQ(m->GetRenderQueue(), RenderQueue::Geometry);
    }
}

TEST_F(SetRenderQueueTest, SetRenderQueuesSetsEveryEntryAndApplies)
{
    MeshRenderer& r = Renderer(2);
    auto& setter = r.GetGameObject().AddComponent<SetRenderQueue>();
    EXPECT_EQ(r.GetMaterials()[0]->GetRenderQueue(), 3000); // the default single entry, applied on waking
    EXPECT_EQ(r.GetMaterials()[1]->GetRenderQueue(), RenderQueue::Geometry);
    setter.SetRenderQueues(2503);
    EXPECT_EQ(setter.Queues(), std::vector<int>{2503});
    EXPECT_EQ(r.GetMaterials()[0]->GetRenderQueue(), 2503);
}
} // namespace
} // namespace Kiln
