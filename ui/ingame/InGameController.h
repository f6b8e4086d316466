#pragma once
// InGameController: the overlay during play. The lobby activates it when a
// level starts; the order flow, the level triggers and the stars screen
// show and hide its restart button and progress bar; the debriefing counts
// coins into its cash bar; the tools place their tutorial hints in it. The
// restart button reloads the current level behind the transition screen and
// returns to the lobby without touching the saved progress. Configuration
// calls return the controller, so they chain.
#include "core/engine/ISystem.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/scene/Ref.h"
#include "shell/menu/IController.h"
#include "ui/common/EventHook.h"

namespace Loom
{
template <typename T> class LoomInjectBuilder;
}

namespace Kiln
{
class Game;
class InGameView;
class LevelManager;

class InGameController : public IController, public Loom::ISystem
{
  public:
    Kiln::Game* Game = nullptr;                 // injected
    Kiln::LevelManager* LevelManager = nullptr; // injected

    // The cash bar's target; setting it counts the bar there.
    [[nodiscard]] float Cash() const;
    void SetCash(float aValue);
    [[nodiscard]] int CurrentLevel() const;
    void SetCurrentLevel(int aLevel);
    [[nodiscard]] int NextLevel() const;
    void SetNextLevel(int aLevel);
    // The progress bar's target; setting it jumps there.
    [[nodiscard]] float LevelProgress() const;
    void SetLevelProgress(float aValue);

    // Activates or deactivates the view (no animation).
    void Show() override;
    void Hide() override;
    InGameController& ShowRestartButton(bool aVisible);
    InGameController& ShowProgressBar(bool aVisible);
    InGameController& ShowCashBar(bool aVisible);
    // The cash bar's amount at once, without counting.
    InGameController& SetCashValue(int aValue);
    // Glides the progress bar to aValue.
    InGameController& SetProgress(float aValue);
    // Where flying coins land: 30 units right of the cash bar, in the UI root's space.
    [[nodiscard]] Anvil::Vector3 GetCashBarPosition() const;
    InGameController& ShowTutorial(int aTutIndex);
    InGameController& HideTutorial();

    void RestartHandler();
    void AddedToEngine() override;
    void RemovedFromEngine() override;

    [[nodiscard]] InGameView* View() const { return _view.Get(); }
    [[nodiscard]] bool IsRestartSubscribed() const { return _restart.IsAttached(); }
    static void DeclareInjections(Loom::LoomInjectBuilder<InGameController>& aType);

  private:
    Anvil::Ref<InGameView> _view;
    EventHook _restart;
};
} // namespace Kiln
