#pragma once
// LoomInject: the current injector (the container the bootstrap created).
// Screen controllers and views call LoomInject::Inject(this) when they are added.
#include "core/inject/IInjectContainer.h"
#include "core/inject/IInjector.h"

#include <memory>

namespace Loom
{
class LoomInject
{
  public:
    [[nodiscard]] static IInjector* Injector();
    // The injector seen as a container; null when it is not one.
    [[nodiscard]] static IInjectContainer* Container();
    // Takes ownership; null clears it.
    static void SetInjector(std::unique_ptr<IInjector> aInjector);

    template <typename T> static T* Inject(T* aObject)
    {
        if (IInjector* injector = Injector()) return injector->Inject(aObject);
        ReportNoInjector();
        return aObject;
    }
    template <typename T> static T* InjectMono(T* aComponent) { return Inject(aComponent); }

  private:
    static void ReportNoInjector();
};
} // namespace Loom
