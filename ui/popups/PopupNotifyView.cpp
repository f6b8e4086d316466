/*
 * Runs the popup as two chained tween stages on the container, guarded by _isAnimate. The first
 * stage fades in while rising; its completion starts the second, which drifts up and fades out.
 * The end of that last fade clears the flag and raises EventComplete, 1.75 s after Show.
 */
#include "ui/popups/PopupNotifyView.h"

#include "platform/ui/UILabel.h"
#include "ui/extensions/UIWidgetExtension.h"

namespace Kiln
{
using namespace Anvil;

PopupNotifyView& PopupNotifyView::SetDescription(const std::string& aValue, int aMultiplier)
{
    if (UILabel* d = description.Get()) d->SetText(aValue);
    // A multiplier of 3 shows "X3"; 0 clears the label, so a value from an earlier popup does not
    // linger.
    if (UILabel* m = multiplier.Get()) m->SetText(aMultiplier != 0 ? "X" + std::to_string(aMultiplier) : "");
    return *this;
}

PopupNotifyView& PopupNotifyView::Show()
{
    // A second Show must not restart the tweens, or the running popup would jump back to its start
    // and its EventComplete would come late.
    if (_isAnimate) return *this;
    UIWidget* target = container.Get();
    _tweenAlpha.Kill();
    _tweenAlpha = UIWidgetExtension::DoAlpha(target, 0.f, 1.f, 0.25f).SetEase(Ease::OutSine);
    _tweenPosition.Kill();
    _tweenPosition = UIWidgetExtension::DoPosition(target, Vector3(0, -100, 0), Vector3(0, 0, 0), 1.5f);
    _isAnimate = true;
    // The fade-in takes 0.25 s of the 1.5 s rise, so the text stays fully opaque for about 1.25 s
    // before this stage begins.
    _tweenPosition.OnComplete(
        [this, target]
        {
            _tweenPosition =
                UIWidgetExtension::DoPosition(target, Vector3(0, 25, 0), 0.25f).SetEase(Ease::InSine);
            _tweenAlpha.Kill();
            _tweenAlpha = UIWidgetExtension::DoAlpha(target, 0.f, 0.25f)
                              .OnComplete(
                                  [this]
                                  {
                                      // Cleared before the event is raised, so a listener that
                                      // calls Show again is not turned away by the guard.
                                      _isAnimate = false;
                                      EventComplete.Raise();
                                  });
        });
    // Without a container there is nothing to animate: the popup ends at once rather than blocking every
    // later one.
    if (!target)
    {
        _isAnimate = false;
        EventComplete.Raise();
    }
    return *this;
}

void PopupNotifyView::Reflect(TypeBuilder<PopupNotifyView>& aType)
{
    // These names bind the scene data to the fields, so renaming one here breaks its link to
    // existing data.
    aType.Base<UIElement>()
        .Field("description", &PopupNotifyView::description)
        .Field("multiplier", &PopupNotifyView::multiplier)
        .Field("container", &PopupNotifyView::container);
}
} // namespace Kiln
