#include "core/inject/LoomInject.h"

#include "core/log/L.h"

namespace Loom
{
namespace
{
// Never freed: components may inject while statics are torn down at exit.
std::unique_ptr<IInjector>& Slot()
{
    static auto* slot = new std::unique_ptr<IInjector>();
    return *slot;
}
} // namespace

IInjector* LoomInject::Injector()
{
    return Slot().get();
}

IInjectContainer* LoomInject::Container()
{
    return dynamic_cast<IInjectContainer*>(Slot().get());
}

void LoomInject::SetInjector(std::unique_ptr<IInjector> aInjector)
{
    Slot() = std::move(aInjector);
}

void LoomInject::ReportNoInjector()
{
    L::Error("There is no injector to inject with.", "LoomInject");
}
} // namespace Loom
