#pragma once
// ToolRays: the ray casts the tools make from the player's pointer.
//
// A tool turns the pointer into a point on the work piece by casting from
// the main camera through the screen point (x, y, z = 1) against one named
// layer, for a length its rules give. Without a main camera nothing is hit.
#include "platform/base/Math.h"

#include <cstdint>

namespace Anvil
{
struct RaycastHit;
}

namespace Kiln::ToolRays
{
// The mask of the named layer; 0 (hits nothing) when no layer has that name.
[[nodiscard]] std::uint32_t LayerMask(const char* aLayer);
// Casts from the main camera through aScreen (pixels from the bottom left).
bool FromCamera(Anvil::Vector2 aScreen, float aLength, std::uint32_t aMask, Anvil::RaycastHit& aHit);
} // namespace Kiln::ToolRays
