#pragma once
// LoomAbstractBootstrapper: when its component wakes it creates the injection
// container, makes it the current injector and calls Configure, where the
// game registers its singletons before any other start-up code runs.
#include "core/inject/IInjectContainer.h"
#include "platform/scene/Component.h"

namespace Loom
{
class LoomAbstractBootstrapper : public Anvil::Component
{
  public:
    void Awake() override;

  protected:
    virtual void Configure(IInjectContainer& aContainer) { (void)aContainer; }
};
} // namespace Loom
