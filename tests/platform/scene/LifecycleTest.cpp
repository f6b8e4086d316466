/*
 * Records component hooks and frame stages as strings in one shared list, then compares that list
 * with the expected order or counts. Creating objects and switching them on or off can add entries
 * at once, while RunFrames and RunFor drive the updates and the deferred teardown. Tests clear the
 * list part way when only the later calls matter. Ref handles show when a destroyed object stops
 * being reachable, which can be earlier than its OnDestroy.
 */
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Anvil;

namespace
{
// Global, so it outlives a single test and has to be emptied in SetUp.
std::vector<std::string> gCalls;

// Appends "tag.Hook" to gCalls for every hook it overrides. The tag is read when the hook runs, so
// a tag assigned after AddComponent on an active object comes too late for Awake and OnEnable,
// which are logged as "r".
struct Recorder : Component
{
    std::string tag = "r";
    std::function<void(Recorder&)> onUpdate;
    void Awake() override { gCalls.push_back(tag + ".Awake"); }
    void OnEnable() override { gCalls.push_back(tag + ".OnEnable"); }
    void Start() override { gCalls.push_back(tag + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(tag + ".FixedUpdate"); }
    void Update() override
    {
        gCalls.push_back(tag + ".Update");
        // Runs after the Update entry is logged, so whatever the callback triggers appears behind
        // it in the list.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { gCalls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
};

class Lifecycle : public Test::SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // Cleared after the base SetUp, so the list starts empty even if that call leads to a hook
        // being logged.
        gCalls.clear();
    }
    // Matches the whole string, tag included, so "r.Update" does not count "b.Update" or
    // "r.LateUpdate".
    int CountOf(const std::string& aCall) const
    {
        return static_cast<int>(std::count(gCalls.begin(), gCalls.end(), aCall));
    }
};
} // namespace

TEST_F(Lifecycle, FrameOrderWithFixedSteps)
{
    // With a fixed step of 0.02 s, a frame of 0.04 s owes exactly two steps.
    Time::SetFixedFrameTime(0.04f); // two fixed steps per frame
    auto& go = GameObject::Create("A");
    go.AddComponent<Recorder>();
    std::vector<std::string> stages;
    FrameLoop::AddStage(FrameStage::Input, [&](float) { gCalls.push_back("Input"); });
    FrameLoop::AddStage(FrameStage::Physics,
                        [&](float aDt)
                        {
                            EXPECT_FLOAT_EQ(aDt, 0.02f);
                            gCalls.push_back("Physics");
                        });
    FrameLoop::AddStage(FrameStage::Tweens, [&](float) { gCalls.push_back("Tweens"); });
    FrameLoop::AddStage(FrameStage::Render, [&](float) { gCalls.push_back("Render"); });
    // Awake and OnEnable run inside AddComponent, before any frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    gCalls.clear();
    RunFrames(1);
    // Start comes after Input but before the first FixedUpdate. The Physics stage follows each
    // FixedUpdate, so the pair appears twice, whereas the other stages run once per frame.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"Input", "r.Start", "r.FixedUpdate", "Physics", "r.FixedUpdate",
                                        "Physics", "r.Update", "Tweens", "r.LateUpdate", "Render"}));
}

TEST_F(Lifecycle, NoFixedStepsAtTimeScaleZeroAndAccumulation)
{
    auto& go = GameObject::Create("A");
    go.AddComponent<Recorder>();
    Time::SetFixedFrameTime(0.01f);
    // A single frame of 0.01 s is shorter than a step, so the remainder has to carry over: 4 x
    // 0.01 = 0.04 = 2 x 0.02.
    RunFrames(4); // 0.04 s owes two steps
    EXPECT_EQ(CountOf("r.FixedUpdate"), 2);
    Time::SetTimeScale(0);
    gCalls.clear();
    RunFrames(10);
    EXPECT_EQ(CountOf("r.FixedUpdate"), 0);
    // A time scale of zero stops the fixed steps but not Update, which still runs in each of the
    // ten frames.
    EXPECT_EQ(CountOf("r.Update"), 10);
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivation)
{
    auto& go = GameObject::Create("A");
    go.SetActive(false);
    // Adding a component to an inactive object calls no hook, and neither do the two frames that
    // follow.
    go.AddComponent<Recorder>();
    RunFrames(2);
    EXPECT_TRUE(gCalls.empty());
    go.SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    go.SetActive(false);
    go.SetActive(true);
    // Awake belongs to the first activation only, while OnEnable and OnDisable follow every
    // switch: on, off, on gives 1, 2 and 1.
    EXPECT_EQ(CountOf("r.Awake"), 1);
    EXPECT_EQ(CountOf("r.OnEnable"), 2);
    EXPECT_EQ(CountOf("r.OnDisable"), 1);
}

TEST_F(Lifecycle, ChildOfInactiveParentIsInactiveInHierarchy)
{
    auto& parent = GameObject::Create("P");
    auto& child = GameObject::Create("C", parent.GetTransform());
    auto& r = child.AddComponent<Recorder>();
    parent.SetActive(false);
    // The child's own flag is untouched by the parent. Being active in the hierarchy needs both,
    // and that is what decides whether its components update.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_FALSE(r.IsActiveAndEnabled());
    RunFrames(1);
    EXPECT_EQ(CountOf("r.Update"), 0);
    parent.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(CountOf("r.Update"), 1);
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdatesAndStartsWhenEnabled)
{
    auto& go = GameObject::Create("A");
    auto& r = go.AddComponent<Recorder>();
    // OnEnable has already run in AddComponent, so disabling here produces the one OnDisable, but
    // Start is still owed.
    r.SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(CountOf("r.Start"), 0);
    EXPECT_EQ(CountOf("r.OnDisable"), 1);
    r.SetEnabled(true);
    RunFrames(1);
    // Start and the first Update both happen in the frame after enabling, so no extra frame is
    // lost.
    EXPECT_EQ(CountOf("r.Start"), 1);
    EXPECT_EQ(CountOf("r.Update"), 1);
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdate)
{
    auto& go = GameObject::Create("A");
    auto& r = go.AddComponent<Recorder>();
    bool spawned = false;
    r.onUpdate = [&](Recorder&)
    {
        // The callback runs in every Update, so without this guard the second frame would create
        // another B.
        if (spawned) return;
        spawned = true;
        auto& b = GameObject::Create("B");
        b.AddComponent<Recorder>().tag = "b";
    };
    RunFrames(1);
    // An object made in the middle of Update waits for the next frame, where its Start must come
    // before its Update.
    EXPECT_EQ(CountOf("b.Update"), 0);
    EXPECT_EQ(CountOf("b.Start"), 0);
    RunFrames(1);
    auto start = std::find(gCalls.begin(), gCalls.end(), "b.Start");
    auto update = std::find(gCalls.begin(), gCalls.end(), "b.Update");
    ASSERT_NE(start, gCalls.end());
    EXPECT_LT(start, update);
}

TEST_F(Lifecycle, DestroyIsDeferredButRefsReadEmptyAtOnce)
{
    auto& go = GameObject::Create("A");
    auto& child = GameObject::Create("Child", go.GetTransform());
    auto& r = go.AddComponent<Recorder>();
    child.AddComponent<Recorder>().tag = "c";
    Ref<Recorder> ref(&r);
    Ref<GameObject> childRef(&child);
    RunFrames(1);
    gCalls.clear();
    // Set after a normal first frame and a clear, so the counts below cover just the frame in
    // which the object destroys itself.
    r.onUpdate = [&](Recorder& self) { Object::Destroy(&self.GetGameObject()); };
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // Destroyed in Update: LateUpdate no longer runs, teardown hooks at the end of the frame.
    EXPECT_EQ(CountOf("r.LateUpdate"), 0);
    EXPECT_EQ(CountOf("r.OnDestroy"), 1);
    EXPECT_EQ(CountOf("c.OnDestroy"), 1);
    EXPECT_LT(std::find(gCalls.begin(), gCalls.end(), "r.OnDisable"),
              std::find(gCalls.begin(), gCalls.end(), "r.OnDestroy"));
    // Destroying the parent takes its child along, so the scene ends up empty.
    EXPECT_EQ(scene->ObjectCount(), 0u);
}

TEST_F(Lifecycle, DestroyComponentKeepsObject)
{
    auto& go = GameObject::Create("A");
    auto& r = go.AddComponent<Recorder>();
    Object::Destroy(&r);
    // The component can no longer be found right after Destroy, though OnDestroy is checked only
    // after a frame has run.
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    RunFrames(1);
    EXPECT_EQ(CountOf("r.OnDestroy"), 1);
    EXPECT_TRUE(go.IsAlive());
    EXPECT_EQ(go.Components().size(), 1u); // the transform
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledTime)
{
    auto& go = GameObject::Create("A");
    Ref<GameObject> ref(&go);
    Object::Destroy(&go, 0.5f);
    // 0.4 s is short of the 0.5 s delay, and the next 0.2 s brings the total to 0.6 s, past it.
    RunFor(0.4);
    EXPECT_TRUE(ref);
    RunFor(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ActivationBatchDefersHooksUntilBuilt)
{
    {
        // While the batch lives, hooks are held back. They run when it goes out of scope, parent
        // before child, with Awake and OnEnable together for each component. The tags are set by
        // then, so the entries read "a.Awake" and not "r.Awake".
        SceneManager::ActivationBatch batch;
        auto& go = GameObject::Create("A");
        go.AddComponent<Recorder>().tag = "a";
        auto& child = GameObject::Create("B", go.GetTransform());
        child.AddComponent<Recorder>().tag = "b";
        EXPECT_TRUE(gCalls.empty());
    }
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(Lifecycle, UnloadSceneDestroysItsObjects)
{
    Scene& level = SceneManager::CreateScene("Level");
    auto& go = GameObject::Create("InLevel", &level);
    go.AddComponent<Recorder>();
    Ref<GameObject> ref(&go);
    SceneManager::UnloadScene(level);
    // The ref is empty straight after the call, while the scene's removal and OnDestroy are
    // checked after a frame.
    EXPECT_FALSE(ref);
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    EXPECT_EQ(CountOf("r.OnDestroy"), 1);
}

TEST_F(Lifecycle, FindObjectsOfTypeActiveOnlyOrAll)
{
    auto& a = GameObject::Create("A");
    a.AddComponent<Recorder>();
    auto& b = GameObject::Create("B");
    b.AddComponent<Recorder>();
    b.SetActive(false);
    EXPECT_EQ(SceneManager::FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(SceneManager::FindObjectsOfType<Recorder>(true).size(), 2u);
    // Lookup by name skips inactive objects too.
    EXPECT_EQ(SceneManager::Find("B"), nullptr);
    EXPECT_EQ(SceneManager::Find("A"), &a);
}
