#pragma once
// PathFollower: carries a tool's model along the path of the step being worked.
//
// Tools drive it only through its fields and by enabling or disabling it: they
// set `followedPath`, `speed` and `distanceTravelled` and read the distance
// back to tell when a step's path is done (distanceTravelled >= PathLength()).
// Every frame while enabled with a path, the distance grows by speed x the
// scaled frame time and is held at 0 or more (there is no upper hold, so the
// end check works for every end rule); the object is put at the path's point
// there, past the ends by `endOfPathInstruction`, turned to the path's
// rotation followed by a quarter turn about its own z axis.
//
// A follower that starts with a path listens to that path's update notice and
// then takes up the distance along the path nearest to where it stands.
//
// A speed or distance that is not a finite number (a broken tuning value, a
// division by zero upstream) is dropped to 0 with one warning, and both are
// held inside MaxSpeed and MaxDistance, so the model never leaves for
// infinity or stalls on float precision. Main thread only.
#include "platform/path/VertexPath.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Anvil
{
class PathCreator;
}

namespace Kiln
{
class PathFollower : public Anvil::Component
{
  public:
    static constexpr float MaxSpeed = 1000.f;    // world units per second, either way
    static constexpr float MaxDistance = 1.0e6f; // far beyond any step's path

    Anvil::Ref<Anvil::PathCreator> followedPath; // none: the follower does nothing
    Anvil::EndOfPathInstruction endOfPathInstruction = Anvil::EndOfPathInstruction::Stop;
    float speed = 5.f;             // world units per second; negative goes back to the start
    float distanceTravelled = 0.f; // along the followed path

    // Length of the followed path (0 without one).
    [[nodiscard]] float PathLength() const;
    // The distance has reached the end of the followed path (false without one).
    [[nodiscard]] bool ReachedEnd() const;
    // Puts the object on the path at the current distance now, without advancing.
    void Place();

    void Start() override;
    void Update() override;
    static void Reflect(Anvil::TypeBuilder<PathFollower>& aType);

  private:
    // Drops non-finite values and holds both fields in their bounds.
    void Sanitize();
    void OnPathUpdated();

    bool _warnedSpeed = false;
    bool _warnedDistance = false;
};
} // namespace Kiln
