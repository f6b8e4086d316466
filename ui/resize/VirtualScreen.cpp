/*
 * Computes the virtual screen size and projects world points onto it. WorldToUI takes its size
 * from the same Size function that ResizeScreenHandler uses, so both agree on the rounded units.
 */
#include "ui/resize/VirtualScreen.h"

#include "platform/render/Camera.h"
#include "platform/ui/UIRoot.h"

#include <cmath>

namespace Kiln::VirtualScreen
{
using namespace Anvil;

Vector2 Size(int aActiveHeight, Vector2 aScreenPixels)
{
    // A screen without height has no aspect; returning zero avoids the division below.
    if (aScreenPixels.y <= 0) return {0, 0};
    // Multiplying before dividing keeps H / h * h exact, so the height never rounds up past H.
    const double h = aActiveHeight;
    return {static_cast<float>(std::ceil(h * aScreenPixels.x / aScreenPixels.y)),
            static_cast<float>(std::ceil(h * aScreenPixels.y / aScreenPixels.y))};
}

Vector2 Size(const UIRoot& aRoot)
{
    return Size(aRoot.manualHeight, aRoot.ScreenSize());
}

Vector3 WorldToUI(const Camera* aCamera, const UIRoot* aRoot, const Vector3& aWorld)
{
    if (!aCamera) aCamera = Camera::Main();
    if (!aCamera || !aRoot) return {0, 0, 0};
    const Vector3 viewport = aCamera->WorldToViewportPoint(aWorld);
    const Vector2 size = Size(*aRoot);
    // Viewport (0.75, 0.5) on an 800 x 1600 virtual screen gives (600 - 400, 800 - 800) = (200,
    // 0). Nothing is clamped, so a point outside the viewport lands beyond the edges, and depth is
    // dropped.
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f, 0.f};
}
} // namespace Kiln::VirtualScreen
