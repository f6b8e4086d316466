/*
 * Holds a label's text and its appear and fade tweens. Two flags describe its state: Show makes it
 * visible and busy, Hide makes it free at once, and only the end of the fade makes it invisible.
 * The controller relies on that gap to revive fading labels.
 */
#include "ui/flyinglabels/FlyingLabel.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UILabel.h"
#include "ui/extensions/UILabelExtension.h"

#include <string>

namespace Kiln
{
using namespace Anvil;

void FlyingLabel::Awake()
{
    UIElement::Awake();
    _label = Ref<UILabel>(GetGameObject().GetComponent<UILabel>());
    _isFree = true;
}

UILabel* FlyingLabel::Label()
{
    // Looked up on demand, since the controller sets the text before it activates the label,
    // possibly before Awake has run.
    if (!_label) _label = Ref<UILabel>(GetGameObject().GetComponent<UILabel>());
    return _label.Get();
}

void FlyingLabel::SetValue(int aValue)
{
    // Kept as a number so that a later spawn can add to it.
    _value = aValue;
    SetCaption(prefix + std::to_string(aValue) + postfix);
}

std::string FlyingLabel::Caption()
{
    UILabel* label = Label();
    return label ? label->GetText() : std::string();
}

void FlyingLabel::SetCaption(std::string aText)
{
    if (UILabel* label = Label()) label->SetText(std::move(aText));
}

void FlyingLabel::Show()
{
    _isVisible = true;
    _isFree = false;
    _lifeTime = initialLifeTime;
    // When a fading label is revived, the old fade would otherwise reach its end and deactivate
    // it.
    _tweenAlpha.Kill();
    _tweenAlpha = UILabelExtension::DoAlpha(Label(), 0.f, 1.f, 0.5f).SetEase(Ease::OutCirc);
    _tweenScale.Kill();
    _tweenScale =
        UILabelExtension::DoScale(Label(), Vector3(0.f), Vector3(1.f), 0.25f).SetEase(Ease::OutBack);
}

void FlyingLabel::Hide()
{
    _isFree = true;
    _tweenAlpha.Kill();
    _tweenAlpha = UILabelExtension::DoAlpha(Label(), 0.f, 1.f)
                      .SetEase(Ease::InCubic)
                      .OnComplete(
                          [this]
                          {
                              // Clearing visibility here is what lets the controller drop the
                              // label from the engine and hand it out again.
                              GetGameObject().SetActive(false);
                              _isVisible = false;
                          });
}

void FlyingLabel::Reflect(TypeBuilder<FlyingLabel>& aType)
{
    aType.Base<UIElement>()
        .Field("kind", &FlyingLabel::kind)
        .Field("initialLifeTime", &FlyingLabel::initialLifeTime)
        .Field("flyingSpeed", &FlyingLabel::flyingSpeed)
        .Field("prefix", &FlyingLabel::prefix)
        .Field("postfix", &FlyingLabel::postfix);
}
} // namespace Kiln
