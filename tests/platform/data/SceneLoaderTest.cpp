/*
 * Loads scenes from designer files, at once or spread over frames, and checks when their objects
 * appear, wake and go away. An asynchronous load has its scene from the start, fills it with
 * inactive objects within a budget per frame, and activates them together once that is allowed.
 * Completion is reported after the activation. The tests drive this with RunFrames and read the
 * counters in Spy. Loads that fail or are interrupted must finish too, with an error.
 */
#include "DataTestSupport.h"

#include "platform/data/SceneLoader.h"
#include "platform/data/Template.h"

#include <gtest/gtest.h>

using namespace Anvil;
using namespace Anvil::Test;

namespace
{
class Scenes : public DataFixture
{
  protected:
    void TearDown() override
    {
        // Loads still in flight are dropped before the base fixture cleans up. The budget is
        // static, so a test's small value would otherwise carry over into the next one.
        SceneLoader::CancelAll();
        SceneLoader::SetObjectsPerFrame(64);
        DataFixture::TearDown();
    }

    // A scene of aCount root objects, each with a Spy.
    void WriteSpyScene(const std::string& aName, int aCount)
    {
        std::string objects;
        for (int i = 0; i < aCount; ++i)
            objects += std::string(i ? "," : "") + "{\"name\": \"O" + std::to_string(i) +
                       "\", \"components\": [{\"type\": \"Spy\", \"order\": " + std::to_string(i) + "}]}";
        WriteScene(aName, "{\"name\": \"" + aName + "\", \"objects\": [" + objects + "]}");
    }
};
} // namespace

TEST_F(Scenes, LoadSceneBuildsEveryObjectWithTemplatesAndReferencesAcrossRoots)
{
    Write(
        "Tools/Saw",
        R"({"components": [{"type": "Knob", "value": 1}], "children": [{"name": "Blade", "components": [{"type": "Knob", "value": 2}]}]})");
    // Player comes first but refers to objects further down, so references have to wait until all
    // the roots exist. "Saw/Blade" starts at the root that takes its name from the template; the
    // other copy is called Renamed, so the name is unique.
    WriteScene("Level1", R"({"name": "Workshop", "objects": [
        {"name": "Player", "components": [{"type": "Everything", "knob": {"ref": "Saw/Blade"}, "target": {"ref": "Bench"}}]},
        {"template": "Tools/Saw", "transform": {"position": [0, 1, 0]}, "children": [{"name": "Blade", "components": [{"type": "Knob", "value": 5}]}]},
        {"name": "Bench", "tag": "Furniture"},
        {"name": "Renamed", "template": "Tools/Saw"}]})");
    Scene* s = SceneLoader::LoadScene("Level1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetName(), "Workshop");
    EXPECT_EQ(s->GetPath(), "Scenes/Level1");
    auto roots = s->GetRootGameObjects();
    ASSERT_EQ(roots.size(), 4u);
    EXPECT_EQ(roots[0]->GetName(), "Player");
    EXPECT_EQ(roots[1]->GetName(), "Saw"); // no "(Clone)" in scenes
    EXPECT_EQ(roots[1]->GetTransform().GetLocalPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(roots[3]->GetName(), "Renamed");
    Everything* e = roots[0]->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->awoke);
    ASSERT_NE(e->awakeKnob, nullptr);
    // 5 comes from the scene's own entry for Blade, which overrides the template's 2.
    EXPECT_FLOAT_EQ(e->awakeKnobValue, 5.f);
    EXPECT_EQ(e->target.Get(), roots[2]);
    // The override belongs to one object: the second copy of the template still has 2.
    EXPECT_FLOAT_EQ(roots[3]->GetTransform().Find("Blade")->GetGameObject().GetComponent<Knob>()->value, 2.f);
}

TEST_F(Scenes, AsyncLoadSpreadsObjectsOverFramesAndHoldsAtNinetyPercent)
{
    WriteSpyScene("Level2", 10);
    SceneLoader::SetObjectsPerFrame(3);
    auto op = SceneLoader::LoadSceneAsync("Level2");
    op->SetAllowSceneActivation(false);
    std::vector<float> progress;
    int completed = 0;
    // Starts at -1 so that a callback that did not run cannot pass for a count of zero.
    int awakesAtCompletion = -1;
    op->EventCompleted.Subscribe(
        [&](AsyncOperation& aOp)
        {
            ++completed;
            awakesAtCompletion = Spy::awakes;
            EXPECT_EQ(&aOp, op.get());
        });
    EXPECT_FLOAT_EQ(op->Progress(), 0.f);
    Scene* s = op->GetScene();
    ASSERT_NE(s, nullptr);
    for (int frame = 0; frame < 6; ++frame)
    {
        RunFrames(1);
        progress.push_back(op->Progress());
    }
    // Building makes up 90 percent of the progress: 3 of 10 objects give 0.9 * 3 / 10 = 0.27, then
    // 0.54 and 0.81. The fourth frame builds the last object, and 0.9 holds until activation is
    // allowed.
    const std::vector<float> expected{0.27f, 0.54f, 0.81f, 0.9f, 0.9f, 0.9f};
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(progress[i], expected[i], 1e-5f) << i;
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(Spy::awakes, 0);
    ASSERT_EQ(s->RootCount(), 10);
    for (GameObject* go : s->GetRootGameObjects())
        EXPECT_FALSE(go->ActiveSelf());

    op->SetAllowSceneActivation(true);
    RunFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_FLOAT_EQ(op->Progress(), 1.f);
    EXPECT_EQ(completed, 1);
    // The callback already sees all ten awakes, so a subscriber can rely on objects that have
    // woken.
    EXPECT_EQ(awakesAtCompletion, 10);
    EXPECT_EQ(Spy::enables, 10);
    for (GameObject* go : s->GetRootGameObjects())
        EXPECT_TRUE(go->ActiveInHierarchy());
    RunFrames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(SceneLoader::PendingCount(), 0u);
}

TEST_F(Scenes, LoadsInFlightShareTheBudgetAndAnInactiveObjectStaysInactive)
{
    WriteSpyScene("A", 4);
    WriteScene(
        "B",
        R"({"objects": [{"name": "Off", "active": false, "components": [{"type": "Spy"}]}, {"name": "On"}]})");
    SceneLoader::SetObjectsPerFrame(3);
    auto a = SceneLoader::LoadSceneAsync("A");
    auto b = SceneLoader::LoadSceneAsync("B");
    // A takes the whole budget of three, which leaves it at 3 of 4 and B untouched. The next frame
    // builds A's last object and both of B's, and both scenes activate in it.
    RunFrames(1);
    EXPECT_NEAR(a->Progress(), 0.9f * 3 / 4, 1e-5f);
    EXPECT_FLOAT_EQ(b->Progress(), 0.f);
    RunFrames(1);
    EXPECT_TRUE(a->IsDone());
    EXPECT_TRUE(b->IsDone());
    // The file gives no name, so the scene takes the one it was loaded by.
    EXPECT_EQ(b->GetScene()->GetName(), "B");
    // All four are from A; the Spy in B sits on the inactive object and does not wake.
    EXPECT_EQ(Spy::awakes, 4);
    EXPECT_FALSE(b->GetScene()->GetRootGameObjects()[0]->ActiveSelf());
}

TEST_F(Scenes, UnloadReleasesTheScenesObjects)
{
    WriteSpyScene("Level3", 5);
    Scene* s = SceneLoader::LoadScene("Level3");
    ASSERT_NE(s, nullptr);
    Ref<GameObject> first = s->GetRootGameObjects()[0];
    // Read beforehand, because s must not be used once the scene is gone.
    const int handle = s->GetHandle();
    EXPECT_EQ(Spy::awakes, 5);
    auto op = SceneLoader::UnloadSceneAsync(*s);
    EXPECT_FALSE(first); // marked at once
    EXPECT_FALSE(op->IsDone());
    RunFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(Spy::destroys, 5);
    EXPECT_EQ(SceneManager::GetSceneByHandle(handle), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Level3"), nullptr);
}

TEST_F(Scenes, ASingleLoadReplacesTheOtherScenesWhenItActivates)
{
    WriteSpyScene("Next", 2);
    GameObject& old = GameObject::Create("Old", scene);
    Ref<GameObject> oldRef(&old);
    // false asks for a load that replaces the other scenes instead of joining them.
    auto op = SceneLoader::LoadSceneAsync("Next", false);
    op->SetAllowSceneActivation(false);
    RunFrames(2);
    // The new scene is built but held back, so the old one must still be there.
    EXPECT_TRUE(oldRef);
    op->SetAllowSceneActivation(true);
    RunFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(SceneManager::GetActiveScene(), op->GetScene());
    EXPECT_EQ(SceneManager::SceneCount(), 1);
}

TEST_F(Scenes, MissingBrokenOrInterruptedLoadsFailAndSayWhy)
{
    {
        LogCapture log;
        EXPECT_EQ(SceneLoader::LoadScene("Nowhere"), nullptr);
        EXPECT_TRUE(log.Contains("Scenes/Nowhere.json: scene \"Nowhere\" not found")) << log.Dump();
    }
    LogCapture log;
    auto missing = SceneLoader::LoadSceneAsync("Nowhere");
    bool told = false;
    // Subscribing after the call is early enough, because the failure is reported on the next
    // frame and not inside LoadSceneAsync.
    missing->EventCompleted.Subscribe([&](AsyncOperation&) { told = true; });
    EXPECT_FALSE(missing->IsDone());
    RunFrames(1);
    EXPECT_TRUE(told);
    EXPECT_TRUE(missing->Failed());
    EXPECT_EQ(missing->Error(), "Scenes/Nowhere.json: scene \"Nowhere\" not found");

    WriteScene("Broken",
               R"({"objects": [{"name": "A", "components": [{"type": "Spy", "order": "first"}]}]})");
    auto broken = SceneLoader::LoadSceneAsync("Broken");
    RunFrames(1);
    EXPECT_TRUE(broken->Failed());
    EXPECT_EQ(broken->Error(),
              "Scenes/Broken.json:1:68: /objects/0/components/0/order: expected an integer, found a string");
    // No half-built scene may stay behind under this name.
    EXPECT_EQ(SceneManager::GetSceneByName("Broken"), nullptr);

    WriteScene(
        "Refs",
        R"({"objects": [{"name": "A", "components": [{"type": "Everything", "target": {"ref": ""}}]}]})");
    DataReport report;
    // Compiling gives the report without building a scene or running a frame.
    EXPECT_EQ(SceneLoader::CompileScene("Refs", report), nullptr);
    EXPECT_EQ(report.FirstError(),
              "Scenes/Refs.json:1:76: /objects/0/components/0/target: a reference in a scene starts "
              "with the name of a root object");

    WriteSpyScene("Long", 10);
    SceneLoader::SetObjectsPerFrame(2);
    auto cut = SceneLoader::LoadSceneAsync("Long");
    RunFrames(1);
    // Two of the ten objects exist by now, both inactive. The load has to notice that its scene is
    // gone and end as failed instead of adding the other eight.
    SceneManager::UnloadScene(*cut->GetScene());
    RunFrames(2);
    EXPECT_TRUE(cut->IsDone());
    EXPECT_TRUE(cut->Failed());
    EXPECT_EQ(Spy::awakes, 0);
    EXPECT_EQ(SceneLoader::PendingCount(), 0u);
}
