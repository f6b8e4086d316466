#pragma once
// The two volumes that end a level from inside the level scene.
//
// GameOverTrigger: a collider carrying the sample player (PlayerMovement)
// loses 25 health on entering; at 0 or less the "Oops!" popup shows, the
// stick, the in-game buttons and the health bars go away, and the game-over
// screen follows 1.25 s later. Other colliders have no effect.
// LevelCompleteTrigger: any collider entering completes the level; the
// stick, buttons and health bars go away and the debriefing follows 0.25 s
// later (again on every further entry).
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Kiln
{
class GameOverTrigger : public Anvil::Component
{
  public:
    static constexpr float Damage = 25.f;
    static constexpr float ScreenDelay = 1.25f;

    void OnTriggerEnter(Anvil::Collider& aOther) override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<GameOverTrigger>&) {}
};

class LevelCompleteTrigger : public Anvil::Component
{
  public:
    static constexpr float ScreenDelay = 0.25f;

    void OnTriggerEnter(Anvil::Collider& aOther) override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<LevelCompleteTrigger>&) {}
};

// What both triggers do to the screens when a level ends: the touch stick put away, the restart
// button and then the progress bar hidden, the health bars hidden.
void EndLevelScreens();
} // namespace Kiln
