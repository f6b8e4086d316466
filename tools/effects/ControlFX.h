#pragma once
// ControlFX: particles that show while the player touches, and the pieces a
// drill frees.
//
// Every frame: with isStatic the particles show only while a finger is down
// and a collider tagged "Drill" is in this object's trigger (they are played
// when they start showing); without it, while a finger is down (their start
// size is set, not started). Showing means a start size of 0.01; hiding, 0
// (the systems keep running). The level's UIManager blocks it all while the
// camera moves (isBlockMove). Colliders tagged "DestroyObject" that enter
// the trigger are kept in two slots (the first free one, else the second is
// replaced) and destroyed when the drill leaves.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <array>
#include <vector>

namespace Anvil
{
class GameObject;
class ParticleSystem;
} // namespace Anvil

namespace Kiln
{
class ControlFX : public Anvil::Component
{
  public:
    static constexpr float ShowingStartSize = 0.01f;

    bool isContact = false; // a collider tagged "Drill" is in the trigger

    [[nodiscard]] bool IsPlayingParticles() const { return isPlayParticl; }
    // The objects waiting for the drill to leave.
    [[nodiscard]] const std::array<Anvil::Ref<Anvil::GameObject>, 2>& DestroyObjects() const
    {
        return destroyObj;
    }

    void Update() override;
    void OnTriggerEnter(Anvil::Collider& aOther) override;
    void OnTriggerExit(Anvil::Collider& aOther) override;
    static void Reflect(Anvil::TypeBuilder<ControlFX>& aType);

    std::vector<Anvil::Ref<Anvil::ParticleSystem>> particles;
    bool isStatic = false; // the particles show only during drill contact

  private:
    void Show(bool aPlay);
    void StopFX();

    std::array<Anvil::Ref<Anvil::GameObject>, 2> destroyObj;
    bool isPlayParticl = false;
};
} // namespace Kiln
