#pragma once
// StarsView: the stars screen between two work objects of an order: a dimmer,
// the title bar with the level caption sliding in from above, and a panel with
// the finished piece's preview model, the stars it earned (revealed one by one
// a second after the screen opens) and the order's progress in percent. A
// click on the claim button is raised as StarsClaimed (the button's listener
// is attached once per Show and detached by Hide). While the screen is up the
// background animation's clip "AnimLoadingIn" holds still.
#include "platform/base/Event.h"
#include "platform/scene/RefField.h"
#include "platform/time/Routines.h"
#include "platform/tween/Tween.h"
#include "ui/common/EventHook.h"
#include "ui/common/PopupScreenView.h"

#include <memory>

namespace Anvil
{
class Animator;
class GameObject;
class Transform;
class UIPanel;
class UILabel;
class UISprite;
} // namespace Anvil

namespace Kiln
{
class OrderProgress;
class ScriptableOrder;
class StarSequencer;
class UIButtonTrigger;
class UIModelView;

class StarsView : public PopupScreenView
{
  public:
    using StarsViewDelegate = Anvil::Event<>;
    static constexpr const char* LoadingInClip = "AnimLoadingIn";
    static constexpr float RevealDelay = 1.f; // the model and the stars come after the panel
    static constexpr float HideTopDelay = 1.f;

    StarsViewDelegate StarsClaimed;

    Anvil::Ref<OrderProgress> orderProgress;
    Anvil::Ref<Anvil::Transform> modelHolder;   // parent of the preview model
    Anvil::Ref<StarSequencer> starSequencer;    // the stars
    Anvil::Ref<Anvil::Animator> transitionAnim; // background animation
    Anvil::Ref<Anvil::GameObject> model;        // the panel showing the preview model
    Anvil::Ref<Anvil::GameObject> effGlow;      // glow started when the title bar is in
    Anvil::Ref<Anvil::UISprite> coins;          // reward counter: not used by the stars flow
    Anvil::Ref<Anvil::UILabel> lblReward;
    Anvil::Ref<UIButtonTrigger> btnClaim;

    // Opens the screen with aTargetOrder's preview and the saved stars of the last work object.
    StarsView& Show(std::shared_ptr<const ScriptableOrder> aTargetOrder);
    StarsView& Hide();
    void HideClaimButton();
    // The preview of aOrder (its ordered product) under modelHolder, replacing the last one.
    void SpawnPreview(const ScriptableOrder& aOrder);

    static void Reflect(Anvil::TypeBuilder<StarsView>& aType);

  private:
    void Reveal(const std::shared_ptr<const ScriptableOrder>& aOrder);
    void SetClipSpeed(float aSpeed);
    [[nodiscard]] Anvil::Transform* ProgressTransform() const;

    EventHook _claim;
    Anvil::Tween _tweenClaim;
    Anvil::Tween _tweenModelScale;
    Anvil::Tween _tweenProgressScale;
    Anvil::InvokeId _reveal = 0;
};
} // namespace Kiln
