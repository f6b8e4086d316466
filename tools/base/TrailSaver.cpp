/*
 * Supplies the parent for baked lines and destroys them together when the removal setting or the
 * caller asks for it.
 */
#include "tools/base/TrailSaver.h"

#include "core/log/L.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"

namespace Kiln
{
using namespace Anvil;

Transform& TrailSaver::Holder()
{
    if (Transform* holder = trailsHolder.Get()) return *holder;
    if (!_warnedHolder)
        Loom::L::Warning("TrailSaver on \"" + GetGameObject().GetName() +
                         "\" has no trailsHolder; its lines go under the work object itself");
    // Holder is asked for at each bake, so the flag keeps the warning to one per component.
    _warnedHolder = true;
    return GetTransform();
}

void TrailSaver::ClearTrails(bool aRemoveTrailOverride)
{
    if (!removeTrail && !aRemoveTrailOverride) return;
    // Reads the field instead of calling Holder(), whose fallback is the object itself: its
    // children need not be lines and must not be destroyed here.
    Transform* holder = trailsHolder.Get();
    if (!holder) return;
    // From the back: destroying is deferred, but the walk must not depend on that.
    for (int i = holder->GetChildCount() - 1; i >= 0; --i)
        Object::Destroy(&holder->GetChild(i)->GetGameObject());
}

void TrailSaver::Reflect(TypeBuilder<TrailSaver>& aType)
{
    aType.Base<Component>()
        .Field("trailsHolder", &TrailSaver::trailsHolder)
        .Field("removeTrail", &TrailSaver::removeTrail);
}
} // namespace Kiln
