#pragma once
// GameOverController: the lost-level screen with the level caption and a
// restart button. The restart reloads the current level behind the
// transition screen and returns to the lobby; the saved progress is not
// changed.
#include "core/engine/ISystem.h"
#include "platform/base/Event.h"
#include "platform/scene/Ref.h"
#include "shell/menu/IController.h"
#include "shell/save/SaveBox.h"
#include "ui/common/EventHook.h"

namespace Loom
{
template <typename T> class LoomInjectBuilder;
}

namespace Kiln
{
class Game;
class GameOverView;
class LevelManager;

class GameOverController : public IController, public Loom::ISystem
{
  public:
    Kiln::Game* Game = nullptr;                 // injected
    Kiln::LevelManager* LevelManager = nullptr; // injected

    void Show() override;
    void Hide() override;
    void RestartHandler();
    void AddedToEngine() override;
    void RemovedFromEngine() override;

    [[nodiscard]] GameOverView* View() const { return _view.Get(); }
    [[nodiscard]] bool HasRestartListener() const { return _restart.IsAttached(); }
    static void DeclareInjections(Loom::LoomInjectBuilder<GameOverController>& aType);

  private:
    Anvil::Ref<GameOverView> _view;
    EventHook _restart;
    SaveBox _saveBox;
};
} // namespace Kiln
