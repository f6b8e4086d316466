#pragma once
// LobbyController: the lobby, shown whenever a level scene has just loaded.
// It shows the saved money and waits for the first touch anywhere (caught by
// the touch stick, which covers the screen); that touch brings up the in-game
// screen and puts the game into Order (no order accepted in this level yet)
// or Stage (an order in progress is resumed), and the lobby slides away.
#include "core/engine/ISystem.h"
#include "platform/scene/Ref.h"
#include "shell/menu/IController.h"
#include "shell/save/SaveBox.h"

namespace Loom
{
template <typename T> class LoomInjectBuilder;
}

namespace Kiln
{
class Game;
class LobbyView;

class LobbyController : public IController, public Loom::ISystem
{
  public:
    Kiln::Game* Game = nullptr; // injected

    void Show() override;
    void Hide() override;
    // The first touch after Show (a one-shot callback of the touch stick).
    void StartGameHandler();
    void AddedToEngine() override;
    void RemovedFromEngine() override;

    [[nodiscard]] LobbyView* View() const { return _view.Get(); }
    [[nodiscard]] const SaveBox& Record() const { return _saveBox; }
    static void DeclareInjections(Loom::LoomInjectBuilder<LobbyController>& aType);

  private:
    Anvil::Ref<LobbyView> _view;
    SaveBox _saveBox;
};
} // namespace Kiln
