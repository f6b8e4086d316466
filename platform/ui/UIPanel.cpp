/*
 * Keeps the current context's list of enabled panels, which the UI system walks to lay out, draw
 * and hit-test, and works out a panel's alpha together with that of its parents.
 */
#include "platform/ui/UIPanel.h"

#include "platform/base/Context.h"

#include "platform/scene/GameObject.h"

#include "platform/render/Camera.h"
#include "platform/ui/UIWidget.h"
#include <algorithm>

namespace Anvil
{
namespace
{
std::vector<UIPanel*>& EnabledPanels()
{
    struct PanelsState
    {
        std::vector<UIPanel*> enabled;
    };
    return Context::Current().Get<PanelsState>().enabled;
}
} // namespace

void UIPanel::OnEnable()
{
    EnabledPanels().push_back(this);
}
void UIPanel::OnDisable()
{
    // Erasing keeps the others in enabling order, which decides which root is hit first.
    std::erase(EnabledPanels(), this);
}
const std::vector<UIPanel*>& UIPanel::Enabled()
{
    // This is the live list, so enabling or disabling a panel while looping over it invalidates
    // the loop.
    return EnabledPanels();
}

float UIPanel::FinalAlpha() const
{
    return alpha * ParentAlpha(GetTransform());
}

void UIPanel::Reflect(TypeBuilder<UIPanel>& aType)
{
    aType.Field("alpha", &UIPanel::alpha)
        .Field("depth", &UIPanel::depth)
        .Field("clipping", &UIPanel::clipping)
        .Field("clipCenter", &UIPanel::clipCenter)
        .Field("clipSize", &UIPanel::clipSize)
        .Field("worldSpace", &UIPanel::worldSpace)
        .Field("eventCamera", &UIPanel::eventCamera);
}
} // namespace Anvil
