/*
 * Builds a one-layer mask and casts from the main camera through a screen point, filling aHit for
 * the caller.
 */
#include "tools/base/ToolRays.h"

#include "platform/data/LayerNames.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace Kiln::ToolRays
{
using namespace Anvil;

std::uint32_t LayerMask(const char* aLayer)
{
    const int layer = LayerNames::NameToLayer(aLayer);
    // Layer 8 gives 1 << 8 = 256. A negative index must not reach the shift, which would be
    // undefined.
    return layer >= 0 ? (1u << static_cast<unsigned>(layer)) : 0u;
}

bool FromCamera(Vector2 aScreen, float aLength, std::uint32_t aMask, RaycastHit& aHit)
{
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay({aScreen.x, aScreen.y, 1.f});
    return Physics::Raycast(ray.origin, ray.direction, aHit, aLength, aMask);
}
} // namespace Kiln::ToolRays
