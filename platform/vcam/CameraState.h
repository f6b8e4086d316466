#pragma once
// CameraState: what a virtual camera asks of the real one (placement and
// lens), and the blend of two such states.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"

namespace Anvil
{
struct LensSettings
{
    float fieldOfView = 60.f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    static void Reflect(TypeBuilder<LensSettings>& aType);
};

struct CameraState
{
    Vector3 position{0.f};
    Quaternion rotation{1, 0, 0, 0};
    LensSettings lens;

    // aA at 0, aB at 1: positions and lens values linearly, rotations the shortest way round.
    [[nodiscard]] static CameraState Lerp(const CameraState& aA, const CameraState& aB, float aT);
};
} // namespace Anvil
