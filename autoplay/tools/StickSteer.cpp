#include "autoplay/tools/StickSteer.h"

#include "autoplay/ScreenReader.h"
#include "shell/menu/Menu.h"
#include "ui/touchstick/TouchStickController.h"

#include <algorithm>
#include <cmath>

namespace Kiln::StickSteer
{
using namespace Anvil;

Vector2 Home()
{
    const Vector2 size = ScreenReader::ScreenSize();
    return {size.x * 0.5f, size.y * 0.25f};
}

void Toward(BotInput& aInput, float aTarget)
{
    const TouchStickController* stick = MenuController<TouchStickController>();
    if (!stick || !aInput.IsDown()) return;
    // Pixels of slide per unit of deflection, roughly (the knob's radius of 110 on the 828-wide
    // design); the loop closes on what the stick reports, a share of the error each frame.
    const float pixelsPerUnit = 110.f * ScreenReader::ScreenSize().x / 828.f;
    const float error = std::clamp(aTarget, -1.f, 1.f) - stick->Direction().x;
    if (!std::isfinite(error) || std::fabs(error) < 0.01f) return;
    const Vector2 at = aInput.Position();
    aInput.MoveTo({at.x + error * pixelsPerUnit * 0.6f, at.y});
}
} // namespace Kiln::StickSteer
