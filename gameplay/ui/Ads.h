#pragma once
// Ads: a pause overlay for an advert placeholder. While it is up the game
// stands still (time scale 0) and isActiveADS is set; restartTimerAds (its
// button or animation) lets the game go on and removes the overlay.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Kiln
{
class Ads : public Anvil::Component
{
  public:
    // An overlay is up (kept in the engine context, like the game's other static state).
    [[nodiscard]] static bool IsActiveADS();
    static void SetActiveADS(bool aActive);

    void restartTimerAds();

    void Start() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<Ads>&) {}
};
} // namespace Kiln
