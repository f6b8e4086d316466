#pragma once
// Decision: one variant of an A/B test; RemoteConfig::GetDecision chooses it
// by the key the remote configuration names. Variants derive and override Execute.
#include "platform/scene/Component.h"

namespace Kiln
{
class Decision : public Anvil::Component
{
  public:
    virtual void Execute() {}
    bool Ticks() const override { return false; }
};
} // namespace Kiln
