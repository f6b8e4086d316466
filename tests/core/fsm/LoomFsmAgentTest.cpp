/*
 * Drives a state machine agent from preset data written by the test, through building, switching,
 * editing and clearing. Each state is a component that appends its callbacks to one shared list,
 * so a test can check both which calls came and in what order. The fixture registers the state
 * type and writes the templates before an agent is made, since the agent builds its states while
 * it is instantiated. Tests then clear the list to look only at the calls of their own step.
 */
#include "core/fsm/LoomFsmAgent.h"

#include "platform/data/Instantiate.h"
#include "platform/scene/RefField.h"
#include "tests/core/LoomDataFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Loom;
using Anvil::GameObject;
using Anvil::Severity;

namespace
{
// Global because the agent creates the states from data, which leaves a test no chance to hand
// them a list of its own.
std::vector<std::string> gCalls;

struct RecordingState : LoomFsmState
{
    void Create(GameObject& aOwner) override
    {
        gCalls.push_back(Name() + ".Create(" + aOwner.GetName() + ")");
    }
    void Enter() override { gCalls.push_back(Name() + ".Enter"); }
    void Execute() override { gCalls.push_back(Name() + ".Execute"); }
    void Exit() override { gCalls.push_back(Name() + ".Exit"); }
    // Uses the object's name, which the agent sets from the preset's state name, so the entries
    // read `P` and not `PTemplate`.
    std::string Name() const { return GetGameObject().GetName(); }
};

class FsmTest : public Loom::Test::LoomDataFixture
{
  protected:
    void SetUp() override
    {
        LoomDataFixture::SetUp();
        Anvil::RegisterComponent<RecordingState>("RecordingState");
        // The list outlives a single test, so calls left by an earlier one must go.
        gCalls.clear();
        Write("States/P", R"({"name": "PTemplate", "components": [{"type": "RecordingState"}]})");
        Write("States/Q", R"({"name": "QTemplate", "components": [{"type": "RecordingState"}]})");
        // A template without a state component, for the case where the agent must reject it.
        Write("States/Plain", R"({"name": "Plain"})");
    }

    // An agent object made from data with the given preset body.
    LoomFsmAgent& MakeAgent(const std::string& aPreset, bool aDebugLog = true)
    {
        // The preset body is spliced in before the closing brace, so it has to be a list of JSON
        // members without braces of its own. Both asset paths are fixed, so a second call in the
        // same test writes to the same places.
        Write("Fsm/Machine", R"({"type": "LoomFsmPreset", )" + aPreset + "}");
        Write("Agent",
              std::string(R"({"name": "Agent", "components": [{"type": "LoomFsmAgent", "debugLog": )") +
                  (aDebugLog ? "true" : "false") +
                  R"(, "finiteStateMachinePreset": {"asset": "Fsm/Machine"}}]})");
        GameObject* go = Anvil::Instantiate("Agent");
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<LoomFsmAgent>();
    }

    // P has index 0 and Q index 1. The only transition leads from P to Q, so the way back needs
    // force or an added transition.
    static constexpr const char* PQ = R"("states": [
            {"name": "P", "template": {"asset": "States/P"}, "isDefault": true},
            {"name": "Q", "template": {"asset": "States/Q"}}],
        "transitions": [{"fromStateIndex": 0, "toStateIndex": 1}],
        "properties": [{"name": "speed", "kind": "Float", "floatValue": 2.5}])";
};
} // namespace

TEST_F(FsmTest, BuildsStatesFromThePresetWithTheDefaultEntered)
{
    LoomFsmAgent& agent = MakeAgent(PQ);
    ASSERT_EQ(agent.StateCount(), 2);
    EXPECT_EQ(agent.DefaultStateIndex(), 0);
    EXPECT_EQ(agent.CurrentStateIndex(), 0);
    ASSERT_NE(agent.CurrentState(), nullptr);
    EXPECT_EQ(agent.CurrentState()->GetGameObject().GetName(), "P");
    // State objects are made as children of the agent's object.
    EXPECT_EQ(&agent.GetState(1)->GetTransform().GetParent()->GetGameObject(), &agent.GetGameObject());
    EXPECT_TRUE(agent.GetState(0)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(agent.GetState(1)->GetGameObject().ActiveSelf());
    // P is created and entered before Q is even created, so the Enter of a default state can't
    // count on later states having had their Create. The owner passed to Create is the agent's
    // object, whose name has the `(Clone)` of an instantiated copy.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"P.Create(Agent(Clone))", "P.Enter", "Q.Create(Agent(Clone))"}));

    gCalls.clear();
    RunFrames(2);
    // Execute runs once a frame, and only on the current state.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"P.Execute", "P.Execute"}));
}

TEST_F(FsmTest, SwitchesAlongTransitionsOnlyUnlessForced)
{
    LoomFsmAgent& agent = MakeAgent(PQ);
    Anvil::Test::LogCapture log;
    gCalls.clear();
    EXPECT_TRUE(agent.PerformState(1));
    // The old state exits before the new one enters.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"P.Exit", "Q.Enter"}));
    EXPECT_FALSE(agent.GetState(0)->GetGameObject().ActiveSelf());
    EXPECT_TRUE(agent.GetState(1)->GetGameObject().ActiveSelf());

    gCalls.clear();
    // There is no transition from 1 to 0, so the switch is refused: no callbacks run and Q stays
    // current.
    EXPECT_FALSE(agent.PerformState(0));
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(log.Count(Severity::Warning, "Can't find transition from `Q` to `P` state!"), 1);
    EXPECT_EQ(agent.CurrentStateIndex(), 1);

    // The second argument skips the transition check, but Exit and Enter still run as usual.
    EXPECT_TRUE(agent.PerformState(0, true));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Q.Exit", "P.Enter"}));
    EXPECT_EQ(agent.CurrentStateIndex(), 0);
}

TEST_F(FsmTest, SelfTransitionReentersAndQuietAgentDoesNotWarn)
{
    // With debugLog off, the refused switch further down must return false without a warning.
    LoomFsmAgent& agent = MakeAgent(PQ, false);
    Anvil::Test::LogCapture log;
    // Staying in a state is a transition like any other and has to be declared; it then runs Exit
    // and Enter on the same state.
    agent.AddTransition(0, 0);
    gCalls.clear();
    EXPECT_TRUE(agent.PerformState(0));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"P.Exit", "P.Enter"}));
    agent.PerformState(1);
    EXPECT_FALSE(agent.PerformState(0));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(FsmTest, TransitionsMayRepeat)
{
    LoomFsmAgent& agent = MakeAgent(PQ);
    Anvil::Test::LogCapture log;
    // The preset already has this pair. The agent warns but stores it again, so the count becomes
    // 2.
    agent.AddTransition(0, 1);
    EXPECT_EQ(agent.TransitionCount(), 2);
    EXPECT_EQ(log.Count(Severity::Warning, "Transition from `P` to `Q already exists!"), 1);
    // Each call takes out one entry, so the first still leaves the pair connected; the third finds
    // nothing and changes nothing.
    agent.RemoveTransition(0, 1);
    EXPECT_TRUE(agent.ContainsTransition(0, 1));
    agent.RemoveTransition(0, 1);
    EXPECT_FALSE(agent.ContainsTransition(0, 1));
    agent.RemoveTransition(0, 1);
    EXPECT_EQ(agent.TransitionCount(), 0);
}

TEST_F(FsmTest, ClearLeavesNoCurrentState)
{
    LoomFsmAgent& agent = MakeAgent(PQ);
    // Fetched before Clear, because the agent can't hand out the state afterwards.
    GameObject* p = &agent.GetState(0)->GetGameObject();
    gCalls.clear();
    agent.Clear();
    EXPECT_EQ(agent.CurrentStateIndex(), -1);
    EXPECT_EQ(agent.CurrentState(), nullptr);
    EXPECT_EQ(agent.StateCount(), 0);
    EXPECT_EQ(agent.TransitionCount(), 0);
    // Checked before any frame has run, so the state objects must be gone as soon as Clear
    // returns.
    EXPECT_FALSE(p->IsAlive());
    RunFrames(2);
    EXPECT_TRUE(gCalls.empty()); // no Exit, no Execute
}

TEST_F(FsmTest, RemoveStateDropsItsTransitions)
{
    LoomFsmAgent& agent = MakeAgent(PQ);
    agent.AddTransition(1, 0);
    LoomFsmState* q = agent.GetState(1);
    agent.RemoveState(*q);
    EXPECT_EQ(agent.StateCount(), 1);
    // Both transitions touch Q, one as its target and one as its source, so both go with it.
    EXPECT_EQ(agent.TransitionCount(), 0);
    EXPECT_FALSE(agent.Contains(*q));
    agent.RemoveState(*q); // not there any more: nothing happens

    LoomFsmState* p = agent.GetState(0);
    agent.RemoveState(*p); // the current one
    EXPECT_EQ(agent.CurrentState(), nullptr);
    EXPECT_EQ(agent.CurrentStateIndex(), -1);
    // The agent must also get through a frame with no states and no current one.
    RunFrames(1);
}

TEST_F(FsmTest, AddingAStateTwiceWarns)
{
    LoomFsmAgent& agent = MakeAgent(PQ);
    Anvil::Test::LogCapture log;
    agent.AddState(*agent.GetState(1), false);
    // Unlike a repeated transition, a repeated state is not stored.
    EXPECT_EQ(agent.StateCount(), 2);
    EXPECT_EQ(log.Count(Severity::Warning, "Can't to add state `Q` because it is already exists!"), 1);
}

TEST_F(FsmTest, MissingPresetTemplateOrStateIsReportedAndSkipped)
{
    // The capture must exist before the agent, as the messages are logged while it is being built.
    Anvil::Test::LogCapture log;
    LoomFsmAgent& agent = MakeAgent(R"("states": [
            {"name": "NoTemplate"},
            {"name": "NotAState", "template": {"asset": "States/Plain"}},
            {"name": "Q", "template": {"asset": "States/Q"}, "isDefault": true}])");
    EXPECT_EQ(
        log.Count(Severity::Assert, "LoomFsmAgent `Machine` have no state template for `NoTemplate` state!"),
        1);
    EXPECT_EQ(log.Count(Severity::Assert, "GameObject `NotAState` have no `LoomFsmState` component!"), 1);
    ASSERT_EQ(agent.StateCount(), 1);
    EXPECT_EQ(agent.CurrentStateIndex(), 0);
    EXPECT_EQ(agent.CurrentState(), agent.GetState(0));
    // This index counts positions in the preset, where Q is third, while CurrentStateIndex counts
    // the states actually built, where Q is first. The two differ as soon as an earlier entry is
    // skipped, so one can't stand in for the other.
    EXPECT_EQ(agent.DefaultStateIndex(), 2);
    RunFrames(1);
    EXPECT_EQ(agent.GetGameObject().GetTransform().GetChildCount(), 1); // the stray copy is gone

    log.Clear();
    GameObject& bare = GameObject::Create("Bare");
    bare.AddComponent<LoomFsmAgent>();
    // With no preset to name, the message uses the object's name, where the ones above use
    // `Machine`.
    EXPECT_EQ(log.Count(Severity::Warning, "LoomFsmAgent `Bare` have no FSM preset."), 1);
}
