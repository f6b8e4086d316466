/*
 * Builds and runs a finite-state machine over child scene objects. Awake copies the preset's
 * templates, hands the copies to AddState and then loads the transitions; Update runs the current
 * state's Execute, and PerformState leaves the old state before it enters the new one. Transitions
 * and callers address a state by its position in _states. _currentState and _currentStateIndex
 * describe the running state together, so code that changes one has to keep the other in step.
 */
#include "core/fsm/LoomFsmAgent.h"

#include "core/extensions/StringExtension.h"
#include "core/log/L.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Loom
{
void LoomFsmAgent::Reflect(Anvil::TypeBuilder<LoomFsmAgent>& aType)
{
    aType.Field("finiteStateMachinePreset", &LoomFsmAgent::finiteStateMachinePreset)
        .Field("debugLog", &LoomFsmAgent::debugLog);
}

LoomFsmState* LoomFsmAgent::GetState(int aIndex) const
{
    // Turns away -1, the index for "no state", before the cast to an unsigned type could make it a
    // huge position.
    if (aIndex < 0 || aIndex >= StateCount()) return nullptr;
    return _states[static_cast<std::size_t>(aIndex)].Get();
}

std::string LoomFsmAgent::StateName(int aIndex) const
{
    const LoomFsmState* state = GetState(aIndex);
    // The empty name lets log messages be built even when nothing is current and the index is -1.
    return state ? state->GetGameObject().GetName() : std::string();
}

int LoomFsmAgent::IndexOf(const LoomFsmState& aState) const
{
    // Compares identity, not content: two copies of one template count as different states.
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].Raw() == &aState) return static_cast<int>(i);
    return -1;
}

void LoomFsmAgent::Awake()
{
    _currentStateIndex = -1;
    if (!finiteStateMachinePreset)
    {
        L::Warning("LoomFsmAgent `" + GetGameObject().GetName() + "` have no FSM preset.", "LoomFsmAgent",
                   this);
        return;
    }
    const std::shared_ptr<const LoomFsmPreset> held =
        finiteStateMachinePreset.Shared(); // alive through the build
    const LoomFsmPreset& preset = *held;
    const std::string presetName = preset.name.empty()
                                       ? StringExtension::FileOrDirectoryName(finiteStateMachinePreset.Path())
                                       : preset.name;

    // The first state marked as default decides this index: marks of false, true, true give 1, and
    // no mark at all leaves -1.
    _defaultStateIndex = -1;
    for (std::size_t i = 0; i < preset.states.size(); ++i)
        if (preset.states[i].isDefault)
        {
            _defaultStateIndex = static_cast<int>(i);
            break;
        }
    _currentStateIndex = _defaultStateIndex;

    for (const LoomFsmPreset::StateItem& item : preset.states)
    {
        if (!item.objectTemplate)
        {
            L::Assert(true,
                      "LoomFsmAgent `" + presetName + "` have no state template for `" + item.name +
                          "` state!",
                      "LoomFsmAgent", this);
            continue;
        }
        Anvil::GameObject* copy = item.objectTemplate.Instantiate(&GetTransform(), false);
        if (!copy) continue; // the data module has reported why
        copy->SetName(item.name);
        auto* state = copy->GetComponent<LoomFsmState>();
        if (!state)
        {
            L::Assert(true, "GameObject `" + copy->GetName() + "` have no `LoomFsmState` component!",
                      "LoomFsmAgent", this);
            // Not a state object: it must not stay active among the states.
            Anvil::Object::Destroy(copy);
            continue;
        }
        // Create comes before AddState, which may call Enter at once, so Enter can rely on what
        // Create set up. The copy is also switched off first: AddState activates a default state,
        // and a later SetActive(false) would hide it again.
        state->Create(GetGameObject());
        copy->SetActive(false);
        AddState(*state, item.isDefault);
    }

    // Whatever was listed before is dropped, so the list holds just the preset's transitions, in
    // the preset's order.
    _transitions.clear();
    for (const LoomFsmPreset::TransitionItem& t : preset.transitions)
        AddTransition(t.fromStateIndex, t.toStateIndex);
}

void LoomFsmAgent::Update()
{
    // Without a chosen state there is nothing to run; the handle is checked as well before it is
    // used.
    if (_currentStateIndex < 0) return;
    if (LoomFsmState* state = _currentState.Get()) state->Execute();
}

void LoomFsmAgent::AddState(LoomFsmState& aState, bool aIsDefault)
{
    // A state already in the list is left where it is, and aIsDefault is then ignored: adding it
    // again does not make it current.
    if (Contains(aState))
    {
        if (debugLog)
            L::Warning("Can't to add state `" + aState.GetGameObject().GetName() +
                           "` because it is already exists!",
                       "LoomFsmAgent", this);
        return;
    }
    _states.emplace_back(&aState);
    if (!aIsDefault) return;
    // The handle and the index are set before Enter, so a state that asks the agent from inside
    // Enter already finds itself current. The new state sits at the end of the list: the third one
    // added gets index 2.
    _currentState = Anvil::Ref<LoomFsmState>(&aState);
    _currentStateIndex = StateCount() - 1;
    aState.GetGameObject().SetActive(true);
    aState.Enter();
}

bool LoomFsmAgent::Contains(const LoomFsmState& aState) const
{
    return IndexOf(aState) >= 0;
}

void LoomFsmAgent::RemoveState(LoomFsmState& aState)
{
    // The index is looked up while the state is still listed; a state this agent does not hold is
    // ignored and its object is not destroyed.
    const int index = IndexOf(aState);
    if (index < 0) return;
    // Exit is not called here and no other state takes over. With the index at -1 an unforced
    // PerformState finds no ordinary transition to follow, so the next switch has to be forced.
    if (_currentState.Raw() == &aState)
    {
        // The current state goes away: nothing is current any more.
        _currentState.Reset();
        _currentStateIndex = -1;
    }
    Anvil::Object::Destroy(&aState.GetGameObject());
    _states.erase(_states.begin() + index);
    // Runs from the back so that an erase does not shift entries still to be visited. The test
    // comes before the decrement takes effect, so a size of 3 visits 2, 1, 0 and stops without
    // using a wrapped index.
    for (std::size_t i = _transitions.size(); i-- > 0;)
        if (_transitions[i].from == index || _transitions[i].to == index)
            _transitions.erase(_transitions.begin() + static_cast<std::ptrdiff_t>(i));
}

void LoomFsmAgent::AddTransition(int aFromStateIndex, int aToStateIndex)
{
    if (debugLog && ContainsTransition(aFromStateIndex, aToStateIndex))
        L::Warning("Transition from `" + StateName(aFromStateIndex) + "` to `" + StateName(aToStateIndex) +
                       " already exists!",
                   "LoomFsmAgent", this);
    // The pair is stored even when it is a duplicate or names a state that does not exist;
    // PerformState refuses a missing target later. Duplicates count for RemoveTransition, which
    // takes away one per call: with 0 to 1 added twice, one removal still leaves that switch
    // allowed.
    _transitions.push_back({aFromStateIndex, aToStateIndex});
}

bool LoomFsmAgent::ContainsTransition(int aFromStateIndex, int aToStateIndex) const
{
    return std::any_of(_transitions.begin(), _transitions.end(),
                       [&](const Pair& aPair)
                       { return aPair.from == aFromStateIndex && aPair.to == aToStateIndex; });
}

void LoomFsmAgent::RemoveTransition(int aFromStateIndex, int aToStateIndex)
{
    const auto it = std::find_if(_transitions.begin(), _transitions.end(),
                                 [&](const Pair& aPair)
                                 { return aPair.from == aFromStateIndex && aPair.to == aToStateIndex; });
    if (it != _transitions.end()) _transitions.erase(it);
}

bool LoomFsmAgent::PerformState(int aToStateIndex, bool aForce)
{
    // Looked up before anything changes, so a refused switch leaves the current state running.
    // aForce does not get past this check, only past the transition check below.
    LoomFsmState* target = GetState(aToStateIndex);
    if (!target)
    {
        L::Warning("Can't perform state " + std::to_string(aToStateIndex) + ": there is no such state.",
                   "LoomFsmAgent", this);
        return false;
    }
    if (!aForce && !ContainsTransition(_currentStateIndex, aToStateIndex))
    {
        if (debugLog)
            L::Warning("Can't find transition from `" + StateName(_currentStateIndex) + "` to `" +
                           StateName(aToStateIndex) + "` state!",
                       "LoomFsmAgent", this);
        return false;
    }
    // The old state gets Exit while its object is still active and the agent still reports it as
    // current. The new one is recorded and activated before its Enter. A switch to the current
    // state itself is no special case: it needs a transition such as 2 to 2, or force, and then
    // gets Exit followed by Enter.
    if (LoomFsmState* current = _currentState.Get())
    {
        current->Exit();
        current->GetGameObject().SetActive(false);
    }
    _currentState = Anvil::Ref<LoomFsmState>(target);
    _currentStateIndex = aToStateIndex;
    target->GetGameObject().SetActive(true);
    target->Enter();
    return true;
}

void LoomFsmAgent::Clear()
{
    _currentStateIndex = -1;
    _currentState.Reset();
    // Handles that no longer yield a state are skipped. The transitions go too, because their
    // indices mean nothing without the list.
    for (auto& state : _states)
        if (LoomFsmState* s = state.Get()) Anvil::Object::Destroy(&s->GetGameObject());
    _states.clear();
    _transitions.clear();
}
} // namespace Loom
