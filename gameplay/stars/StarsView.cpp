/*
 * Animates the stars screen in two stages: Show slides the panel in with its contents scaled to
 * nothing, and a delayed Reveal grows the preview and progress and starts the stars. Hide cancels
 * a reveal still waiting, then plays the closing tweens. Both directions share the same tween
 * members, and each is killed before it is restarted, so opening and closing never pull one object
 * two ways. The claim click is only passed on as an event; the owner decides what follows.
 */
#include "gameplay/stars/StarsView.h"

#include "gameplay/orders/OrderProgress.h"
#include "gameplay/orders/ScriptableOrder.h"
#include "gameplay/scoring/StarSequencer.h"
#include "gameplay/stars/UIModelView.h"
#include "platform/base/Log.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "shell/save/SaveBox.h"
#include "ui/buttons/UIButtonTrigger.h"
#include "ui/common/StripPlacement.h"
#include "ui/extensions/UIWidgetExtension.h"

namespace Kiln
{
using namespace Anvil;

namespace
{
constexpr float StarsViewScaleTime = 0.25f;
} // namespace

void StarsView::Reflect(TypeBuilder<StarsView>& aType)
{
    aType.Base<PopupScreenView>()
        .Field("orderProgress", &StarsView::orderProgress)
        .Field("modelHolder", &StarsView::modelHolder)
        .Field("starSequencer", &StarsView::starSequencer)
        .Field("transitionAnim", &StarsView::transitionAnim)
        .Field("model", &StarsView::model)
        .Field("effGlow", &StarsView::effGlow)
        .Field("coins", &StarsView::coins)
        .Field("lblReward", &StarsView::lblReward)
        .Field("btnClaim", &StarsView::btnClaim);
}

Transform* StarsView::ProgressTransform() const
{
    OrderProgress* progress = orderProgress.Get();
    return progress ? &progress->GetTransform() : nullptr;
}

// Does nothing when the animator is missing or in another state, so other clips keep their speed.
void StarsView::SetClipSpeed(float aSpeed)
{
    // The background animation plays "AnimLoadingIn"; freezing it holds that clip still.
    if (Animator* animation = transitionAnim.Get(); animation && animation->IsInState(LoadingInClip))
        animation->SetSpeed(aSpeed);
}

StarsView& StarsView::Show(std::shared_ptr<const ScriptableOrder> aTargetOrder)
{
    _claim.Attach(btnClaim.Get(), &UIButtonTrigger::EventClick, [this] { StarsClaimed.Raise(); });
    SetActive(true);
    if (Animator* animation = transitionAnim.Get()) animation->GetGameObject().SetActive(true);
    // The panel and the progress start at scale 0, so they stay invisible during the delay and
    // Reveal can grow them to 1.
    if (GameObject* panel = model.Get()) panel->GetTransform().SetLocalScale(Vector3(0.f));
    if (Transform* progress = ProgressTransform()) progress->SetLocalScale(Vector3(0.f));
    // A repeated Show drops the pending reveal, leaving one reveal with the latest order.
    CancelInvoke(_reveal);
    // The lambda holds its own shared pointer, which keeps the order alive until the delay has
    // passed.
    _reveal = Invoke([this, aTargetOrder] { Reveal(aTargetOrder); }, RevealDelay);
    // Brings back the button that HideClaimButton faded out on the previous visit; both work on
    // the same tween.
    RestoreButton(btnClaim.Get(), _tweenClaim);
    _tweens.Show(*this, top.Get(), popup.Get(), background.Get(),
                 [this]
                 {
                     if (GameObject* glow = effGlow.Get()) glow->SetActive(true);
                 });
    return *this;
}

void StarsView::Reveal(const std::shared_ptr<const ScriptableOrder>& aOrder)
{
    // The invoke has fired, so its id no longer names anything to cancel.
    _reveal = 0;
    if (GameObject* panel = model.Get())
    {
        // Hide switches the panel off once it has shrunk, so it must be switched on again before
        // it can grow.
        panel->SetActive(true);
        _tweenModelScale.Kill();
        _tweenModelScale = TweenScale(panel->GetTransform(), 1.f, StarsViewScaleTime);
    }
    if (aOrder) SpawnPreview(*aOrder);
    if (Transform* progress = ProgressTransform())
    {
        _tweenProgressScale.Kill();
        // The callback holds a Ref and looks it up at the end, since the progress object may be
        // gone when the tween finishes. The percentage is thus updated at full size.
        Ref<OrderProgress> target = orderProgress;
        _tweenProgressScale = TweenScale(*progress, 1.f, StarsViewScaleTime)
                                  .OnComplete(
                                      [target]
                                      {
                                          if (OrderProgress* p = target.Get()) p->UpdateOrderProgress();
                                      });
    }
    // Frozen here rather than in Show, because the speed changes only while the clip is the
    // current state. Hide sets it back to 1.
    SetClipSpeed(0.f);
    // Reads the record afresh, so the work object's stars must be saved before the reveal is due.
    if (StarSequencer* stars = starSequencer.Get()) stars->ShowStars(SaveBoxLoader::Load().stars);
}

// Keeps at most one preview, assuming the holder has no other children: only child 0 is removed.
// The old one goes even when the order has no preview models, leaving the holder empty instead of
// showing the wrong piece.
void StarsView::SpawnPreview(const ScriptableOrder& aOrder)
{
    Transform* holder = modelHolder.Get();
    if (!holder) return;
    if (holder->GetChildCount() > 0) Object::Destroy(&holder->GetChild(0)->GetGameObject());
    if (aOrder.previewModels.empty()) return;
    GameObject* preview = aOrder.previewModels.front().Instantiate(holder);
    if (!preview) return;
    preview->GetTransform().SetLocalScale(Vector3(aOrder.previewScale));
    if (UIModelView* view = holder->GetGameObject().GetComponentInParent<UIModelView>())
        view->Adopt(*preview);
    else
        Log::Warning("StarsView ► no UIModelView above the model holder; the preview is not drawn");
}

StarsView& StarsView::Hide()
{
    _claim.Detach();
    // Closing within the first second must not let the reveal grow the contents of a screen that
    // is leaving.
    CancelInvoke(_reveal);
    _reveal = 0;
    SetClipSpeed(1.f);
    _tweens.Hide(*this, top.Get(), popup.Get(), background.Get(),
                 [this]
                 {
                     if (GameObject* panel = model.Get())
                     {
                         _tweenModelScale.Kill();
                         // The panel is switched off only after shrinking to 0, and through a Ref
                         // in case it has been destroyed by then.
                         Ref<GameObject> target = model;
                         _tweenModelScale = TweenScale(panel->GetTransform(), 0.f, StarsViewScaleTime)
                                                .OnComplete(
                                                    [target]
                                                    {
                                                        if (GameObject* p = target.Get()) p->SetActive(false);
                                                    });
                     }
                     if (Transform* progress = ProgressTransform())
                     {
                         _tweenProgressScale.Kill();
                         _tweenProgressScale = TweenScale(*progress, 0.f, StarsViewScaleTime);
                     }
                     if (GameObject* glow = effGlow.Get()) glow->SetActive(false);
                 });
    // The title bar leaves later than on the other popup screens, and its end closes the view.
    if (UIWidget* bar = top.Get())
    {
        // Takes over the title bar's tween slot from the shared hide above. With a 1 s delay and a
        // 0.5 s slide, the view is deactivated about 1.5 s after Hide.
        _tweens.topPosition.Kill();
        UIElement* view = this;
        _tweens.topPosition = UIWidgetExtension::DoPosition(bar, StripPlacement::TopHidden(*this, bar), 0.5f)
                                  .SetDelay(HideTopDelay)
                                  .SetEase(Ease::InCubic)
                                  .OnComplete([view] { view->SetActive(false); });
    }
    return *this;
}

void StarsView::HideClaimButton()
{
    FadeOutButton(btnClaim.Get(), _tweenClaim);
}
} // namespace Kiln
