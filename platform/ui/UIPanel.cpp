#include "platform/ui/UIPanel.h"

#include "platform/scene/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIWidget.h"

namespace Anvil
{
float UIPanel::FinalAlpha() const { return alpha * ParentAlpha(GetTransform()); }

void UIPanel::Reflect(TypeBuilder<UIPanel>& aType)
{
    aType.Field("alpha", &UIPanel::alpha)
        .Field("depth", &UIPanel::depth)
        .Field("worldSpace", &UIPanel::worldSpace)
        .Field("eventCamera", &UIPanel::eventCamera);
}
} // namespace Anvil
