#pragma once
// LoomFsmAgent: a finite-state machine built from a LoomFsmPreset when the
// component wakes. Every state is a child object copied from its template;
// exactly the current state's object is active and its Execute runs every
// frame. Switching follows the preset's transitions, or is forced.
// Main thread only.
#include "core/fsm/LoomFsmPreset.h"
#include "core/fsm/LoomFsmState.h"

#include "platform/data/AssetRef.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace Loom
{
class LoomFsmAgent : public Anvil::Component
{
  public:
    struct Pair
    {
        int from = 0;
        int to = 0;
    };

    Anvil::AssetRef<const LoomFsmPreset> finiteStateMachinePreset;
    bool debugLog = false; // warns about duplicates and refused transitions

    [[nodiscard]] int DefaultStateIndex() const { return _defaultStateIndex; }
    [[nodiscard]] int CurrentStateIndex() const { return _currentStateIndex; }
    [[nodiscard]] LoomFsmState* CurrentState() const { return _currentState.Get(); }
    [[nodiscard]] int StateCount() const { return static_cast<int>(_states.size()); }
    [[nodiscard]] LoomFsmState* GetState(int aIndex) const;
    [[nodiscard]] int TransitionCount() const { return static_cast<int>(_transitions.size()); }

    // Appends a state; a default one becomes current at once (activated, entered).
    void AddState(LoomFsmState& aState, bool aIsDefault);
    [[nodiscard]] bool Contains(const LoomFsmState& aState) const;
    // Destroys the state's object and drops it with every transition from or to its index.
    void RemoveState(LoomFsmState& aState);
    void AddTransition(int aFromStateIndex, int aToStateIndex);
    [[nodiscard]] bool ContainsTransition(int aFromStateIndex, int aToStateIndex) const;
    // Removes the first such transition.
    void RemoveTransition(int aFromStateIndex, int aToStateIndex);
    // Switches along a transition (or always when aForce); returns whether it switched.
    bool PerformState(int aToStateIndex, bool aForce = false);
    // Destroys every state and forgets every transition; no Exit is called.
    void Clear();

    void Awake() override;
    void Update() override;

    static void Reflect(Anvil::TypeBuilder<LoomFsmAgent>& aType);

  private:
    [[nodiscard]] std::string StateName(int aIndex) const;
    [[nodiscard]] int IndexOf(const LoomFsmState& aState) const;

    int _currentStateIndex = -1;
    int _defaultStateIndex = -1;
    std::vector<Anvil::Ref<LoomFsmState>> _states;
    Anvil::Ref<LoomFsmState> _currentState;
    std::vector<Pair> _transitions;
};
} // namespace Loom
