#pragma once
// StickSteer: how the bots of the tools steered with the floating touch stick
// (bender, welder) work it: a finger goes down low in the middle of the
// screen, where the stick opens, and slides sideways until the stick reports
// the horizontal deflection wanted. The loop closes on what the stick says,
// not on counted pixels, so it holds on any screen size.
#include "autoplay/BotInput.h"
#include "platform/base/Math.h"

namespace Kiln::StickSteer
{
// Where the finger goes down to steer: the lower middle of the screen.
[[nodiscard]] Anvil::Vector2 Home();
// Slides the held finger so the stick's horizontal deflection approaches aTarget (-1 to 1).
void Toward(BotInput& aInput, float aTarget);
} // namespace Kiln::StickSteer
