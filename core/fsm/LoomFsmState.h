#pragma once
#include "platform/scene/Component.h"

namespace Anvil
{
class GameObject;
}

namespace Loom
{
// Base of every state of a LoomFsmAgent: a component on the state's own
// scene object, which is active only while the state is current.
class LoomFsmState : public Anvil::Component
{
  public:
    // Once, when the agent builds its states, with the agent's scene object.
    virtual void Create(Anvil::GameObject& aOwnerObject) { (void)aOwnerObject; }
    virtual void Enter() {}
    // Every frame while current.
    virtual void Execute() {}
    virtual void Exit() {}
    [[nodiscard]] bool Ticks() const override { return false; }
};
} // namespace Loom
