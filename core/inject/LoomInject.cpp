/*
 * Keeps the current injector in a slot of the current Anvil::Context, so what a call sees depends
 * on which context is current.
 */
#include "core/inject/LoomInject.h"

#include "platform/base/Context.h"

#include "core/log/L.h"

namespace Loom
{
namespace
{
struct InjectorSlot
{
    std::unique_ptr<IInjector> injector;
};
std::unique_ptr<IInjector>& Slot()
{
    return Anvil::Context::Current().Get<InjectorSlot>().injector;
}
} // namespace

IInjector* LoomInject::Injector()
{
    return Slot().get();
}

IInjectContainer* LoomInject::Container()
{
    // The two interfaces are unrelated, so only a dynamic_cast can cross between them; an empty
    // slot gives null as well.
    return dynamic_cast<IInjectContainer*>(Slot().get());
}

void LoomInject::SetInjector(std::unique_ptr<IInjector> aInjector)
{
    // Destroys the injector that was there before, so raw pointers to that container must not be
    // used afterwards.
    Slot() = std::move(aInjector);
}

void LoomInject::ReportNoInjector()
{
    L::Error("There is no injector to inject with.", "LoomInject");
}
} // namespace Loom
