/*
 * Creates the injection container and publishes it before Configure runs, so code called from
 * Configure can already use LoomInject. Moving the unique_ptr hands over ownership without moving
 * the container, which keeps ref valid.
 */
#include "core/inject/LoomAbstractBootstrapper.h"

#include "core/inject/LoomInject.h"
#include "core/inject/LoomInjectContainer.h"

namespace Loom
{
void LoomAbstractBootstrapper::Awake()
{
    auto container = std::make_unique<LoomInjectContainer>();
    LoomInjectContainer& ref = *container;
    LoomInject::SetInjector(std::move(container));
    Configure(ref);
}
} // namespace Loom
