#pragma once
// The transition screen: a full-screen cover that fades in over everything,
// stays while one level scene is unloaded and the next loaded, and fades out
// again. Every change of level happens behind it: at start-up (shown at once,
// hidden when the first level has loaded), after the debriefing claim and
// after a restart. Callers wait for the cover to be fully shown before they
// switch scenes:
//   transition->OnShowComplete([=] { levels->OnLoaded(...).UnloadCurrentAndLoad(i); }).Show();
//
// TransitionController is the screen's controller (created first by the
// bootstrap) and TransitionView the cover; events fire on every completed
// fade, one-shot callbacks on the next one only. Main thread only; the
// completions run inside the tween update of the frame the fade ends in.
#include "core/engine/ISystem.h"
#include "core/inject/LoomInjectTypeInfo.h"
#include "platform/base/Event.h"
#include "platform/scene/Ref.h"
#include "shell/menu/IController.h"

#include <functional>

namespace Kiln
{
class Game;
class TransitionView;

class TransitionController : public IController, public Loom::ISystem
{
  public:
    using TransitionControllerDelegate = std::function<void()>;

    Anvil::Event<> EventShowComplete; // every time the cover has fully faded in
    Anvil::Event<> EventHideComplete; // every time it has fully faded out
    Kiln::Game* Game = nullptr;       // injected

    void Show() override { Show(0.f); }
    TransitionController& Show(float aDelay);
    void Hide() override;
    // Fully opaque at once; no event, no callback.
    TransitionController& ShowImmediately();
    TransitionController& OnShowComplete(TransitionControllerDelegate aCallback);
    TransitionController& OnHideComplete(TransitionControllerDelegate aCallback);
    TransitionController& ShowPreloader(bool aVisible);
    TransitionController& ShowPreloaderImmediately(bool aVisible);

    [[nodiscard]] TransitionView* View() const { return _view.Get(); }

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    static void DeclareInjections(Loom::LoomInjectBuilder<TransitionController>& aType);

  private:
    TransitionController& SetPreloader(bool aVisible, bool aAnimate);

    Anvil::Ref<TransitionView> _view;
    TransitionControllerDelegate _finishShowingCallback;
    TransitionControllerDelegate _finishHidingCallback;
};
} // namespace Kiln
