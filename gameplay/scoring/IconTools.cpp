/*
 * Colours a progress bar icon and records that it was done.
 */
#include "gameplay/scoring/IconTools.h"

#include "platform/scene/RefField.h"
#include "platform/ui/UISprite.h"

namespace Kiln
{
using namespace Anvil;

void IconTools::Reflect(TypeBuilder<IconTools>& aType)
{
    aType.Field("iconTools", &IconTools::iconTools)
        .Field("ActiveColor", &IconTools::ActiveColor)
        .Field("isActive", &IconTools::isActive);
}

void IconTools::ActiveIcon()
{
    if (UISprite* image = iconTools.Get()) image->SetColor(ActiveColor);
    // Set even without an image, so ProgressBar's isActive check doesn't call again.
    isActive = true;
}
} // namespace Kiln
