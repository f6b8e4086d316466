#pragma once
// The UI root's virtual screen: the active height with the width that keeps
// the screen's aspect, both rounded up to whole UI units. World points map
// onto it through a camera's viewport (relative to the screen's centre), as
// the flying coins, flying labels and health bars place themselves.
#include "platform/base/Math.h"

namespace Anvil
{
class Camera;
class UIRoot;
} // namespace Anvil

namespace Kiln::VirtualScreen
{
// (ceil(H / h * w), ceil(H / h * h)) for the active height H and a screen of w x h pixels.
[[nodiscard]] Anvil::Vector2 Size(int aActiveHeight, Anvil::Vector2 aScreenPixels);
[[nodiscard]] Anvil::Vector2 Size(const Anvil::UIRoot& aRoot);
// The viewport point of aWorld in aCamera, scaled onto the virtual screen and centred:
// (x W - W/2, y H - H/2, 0). A null camera (one taken earlier may have gone with its level) means the
// current main camera; with no camera or root at all the result is the centre, (0, 0, 0).
[[nodiscard]] Anvil::Vector3 WorldToUI(const Anvil::Camera* aCamera, const Anvil::UIRoot* aRoot,
                                       const Anvil::Vector3& aWorld);
} // namespace Kiln::VirtualScreen
