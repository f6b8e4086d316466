#pragma once
// CutPartDropper: a part of the work piece that a cut frees, and its fall.
//
// While it belongs to the piece the part's rigid body is kinematic (it turns
// with the piece) and its collider is a trigger. DropPart() lets it go: the
// parts below it fall first when `isComposite`, each with its own children;
// then the part moves under the work object (keeping where it is, so it no
// longer follows the piece it was cut from), gravity takes it, it is given a
// spin (an impulse torque of 10 about the world forward axis) and 0.1 s
// later its collider turns solid so it lands on the bench or the floor.
// Designers bind DropPart to an event (see CompositePartDropper); a part
// drops once, later calls do nothing.
//
// A fall always ends: once the part has lain still (below RestSpeed and
// RestSpin) for RestTime, or MaxFallTime after the drop wherever it is, it
// rests for good (kinematic again, so it costs the physics nothing); a part
// that falls FallLimit below where it was dropped has left the world (no
// floor under it) and is put away with a warning. Main thread only.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Anvil
{
class Rigidbody;
class Transform;
} // namespace Anvil

namespace Kiln
{
class CutPartDropper : public Anvil::Component
{
  public:
    static constexpr float SpinImpulse = 10.f;
    static constexpr float SolidDelay = 0.1f; // the part stays a trigger this long after the drop
    static constexpr float RestSpeed = 0.05f; // units a second
    static constexpr float RestSpin = 0.2f;   // radians a second
    static constexpr float RestTime = 0.4f;   // lying still this long: at rest
    static constexpr float MaxFallTime = 8.f; // no fall lasts longer
    static constexpr float FallLimit = 10.f;  // below the drop point: out of the world

    bool isComposite = false; // the parts below this one fall with it

    enum class State
    {
        Attached, // part of the piece
        Falling,
        Resting, // landed (or stopped) for good
        Lost,    // fell out of the world and was put away
    };

    void DropPart();
    [[nodiscard]] State GetState() const { return _state; }
    [[nodiscard]] bool IsDropped() const { return _state != State::Attached; }

    void Update() override;
    static void Reflect(Anvil::TypeBuilder<CutPartDropper>& aType);

  private:
    void SetTriggerOff();
    void Rest();
    [[nodiscard]] Anvil::Transform* WorkObjectAbove() const;

    State _state = State::Attached;
    float _fallTime = 0.f;
    float _stillTime = 0.f;
    float _dropHeight = 0.f;
};
} // namespace Kiln
