#pragma once
// TransitionView: the full-screen cover (its own widget) that fades in over
// everything while a level scene is switched, and out again. It may hold a
// PreloaderView. Show and Hide kill the fade in progress and start from
// there (Show always from alpha 0); each completed fade raises its event,
// then runs its one-shot callback.
#include "platform/base/Event.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "shell/menu/UIElement.h"

#include <functional>

namespace Kiln
{
class PreloaderView;

class TransitionView : public UIElement
{
  public:
    using TransitionDelegate = std::function<void()>;

    Anvil::Event<> EventShowComplete;
    Anvil::Event<> EventHideComplete;
    Anvil::Ref<PreloaderView> preloader; // designer-set; may be empty

    // Fades in over 0.25 s (OutCubic) after aDelay seconds, from alpha 0.
    TransitionView& Show(float aDelay = 0.f);
    // Fades out over 0.25 s (OutCubic) from the current alpha, then deactivates.
    TransitionView& Hide();
    TransitionView& OnShowComplete(TransitionDelegate aCallback);
    TransitionView& OnHideComplete(TransitionDelegate aCallback);

    [[nodiscard]] bool IsFading() const { return _tweenAlpha.IsActive(); }
    void OnDestroy() override { _tweenAlpha.Kill(); }
    static void Reflect(Anvil::TypeBuilder<TransitionView>& aType);

  private:
    TransitionDelegate _showFinishCallback;
    TransitionDelegate _hideFinishCallback;
    Anvil::Tween _tweenAlpha;
};
} // namespace Kiln
