#pragma once
// PopupNotifyController: the praise popup's controller. Texts are set first
// and chain into Show:
//   popups->SetDescription("Oops!", 0).Show();
// The view deactivates itself when its popup has floated away; Hide does
// nothing (the popup ends by itself).
#include "core/engine/ISystem.h"
#include "platform/base/Event.h"
#include "platform/scene/Ref.h"
#include "shell/menu/IController.h"

#include <string>

namespace Loom
{
template <typename T> class LoomInjectBuilder;
}

namespace Kiln
{
class Game;
class PopupNotifyView;

class PopupNotifyController : public IController, public Loom::ISystem
{
  public:
    Kiln::Game* Game = nullptr; // injected

    PopupNotifyController& SetDescription(const std::string& aValue, int aMultiplier);
    void Show() override;
    void Hide() override {}

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    [[nodiscard]] PopupNotifyView* View() const { return _view.Get(); }
    static void DeclareInjections(Loom::LoomInjectBuilder<PopupNotifyController>& aType);

  private:
    void CompleteHandler();

    Anvil::Ref<PopupNotifyView> _view;
    Anvil::EventToken _completeToken = 0;
};
} // namespace Kiln
