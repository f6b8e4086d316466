#pragma once
// TrailSaver: the store of baked lines (pencil marks, saw cuts) on a work
// object. TrailController puts each baked line under `trailsHolder`, so the
// lines stay on the piece and turn with it. The work object calls
// ClearTrails(false) whenever it changes activity and when it is complete:
// the lines go only where the store is set to remove them (`removeTrail`),
// or when the caller overrides.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Anvil
{
class Transform;
}

namespace Kiln
{
class TrailSaver : public Anvil::Component
{
  public:
    Anvil::Ref<Anvil::Transform> trailsHolder; // parent of the baked lines
    bool removeTrail = false;                  // lines go when the work object changes activity

    // Destroys every line under the holder, the last first, when removeTrail or aRemoveTrailOverride.
    void ClearTrails(bool aRemoveTrailOverride);
    // Where the lines go: the holder, else (with a warning) this object.
    [[nodiscard]] Anvil::Transform& Holder();

    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<TrailSaver>& aType);

  private:
    bool _warnedHolder = false;
};
} // namespace Kiln
