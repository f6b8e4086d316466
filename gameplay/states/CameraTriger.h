#pragma once
// CameraTriger: operations that designer-made animation events and buttons
// call while the camera moves: block and unblock the tools' touch input,
// hide the trigger, count camera positions, and advance the episode counters
// of the ManagerEpisode among its parents ("Level", "Episode",
// "NumLevelMetrica" in the preference store).
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace Kiln
{
class CameraTriger : public Anvil::Component
{
  public:
    static constexpr float UnblockDelay = 0.5f;

    // Tools ignore touches from now on.
    void MoveCamera();
    // Tools take touches again 0.5 s of scaled time later.
    void StopCamera();
    void Hide();
    void NextPositionCamera();
    // Next level of the episode; after its last level "Level" goes back to 0 and the episode advances.
    void Continue();
    // The same, "Level" going back to 1.
    void NextEpisode();

    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<CameraTriger>&) {}

  private:
    Anvil::Routine Unblock();
    void Advance(int aLevelAfterLast);
};
} // namespace Kiln
