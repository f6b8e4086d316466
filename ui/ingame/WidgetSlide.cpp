/*
 * Slides and fades a widget's container in or out, using tweens the caller owns so that a new call
 * can stop the one before.
 */
#include "ui/ingame/WidgetSlide.h"

#include "platform/scene/GameObject.h"
#include "shell/menu/UIElement.h"
#include "ui/extensions/UIWidgetExtension.h"

namespace Kiln::WidgetSlide
{
using namespace Anvil;

void In(UIElement& aWidget, UIWidget* aContainer, Tween& aPosition, Tween& aAlpha)
{
    aWidget.GetGameObject().SetActive(true);
    aPosition.Kill();
    aPosition = UIWidgetExtension::DoPosition(aContainer, Vector3(0, 60, 0), Vector3(0, 0, 0), 0.25f)
                    .SetEase(Ease::OutSine);
    // Stopping a fade-out still running also keeps it from deactivating the object just shown.
    aAlpha.Kill();
    aAlpha = UIWidgetExtension::DoAlpha(aContainer, 0.f, 1.f, 0.25f).SetEase(Ease::OutSine);
}

void Out(UIElement& aWidget, UIWidget* aContainer, Tween& aPosition, Tween& aAlpha)
{
    aPosition.Kill();
    // Only the end position is given, so a bar caught halfway in leaves from where it is.
    aPosition = UIWidgetExtension::DoPosition(aContainer, Vector3(0, 60, 0), 0.25f).SetEase(Ease::InSine);
    aAlpha.Kill();
    GameObject* object = &aWidget.GetGameObject();
    aAlpha = UIWidgetExtension::DoAlpha(aContainer, 0.f, 0.25f)
                 .SetEase(Ease::InSine)
                 .OnComplete([object] { object->SetActive(false); });
    // Without a container nothing fades: the widget goes at once.
    if (!aContainer) object->SetActive(false);
}
} // namespace Kiln::WidgetSlide
