#pragma once
// VcamSystem: runs the virtual cameras and brains once a frame.
//
// Install() adds a LateUpdate-stage hook (after the components' LateUpdate,
// so tweens, animators and LateUpdate have moved every target) that updates
// every enabled virtual camera, then every enabled brain. Cameras and brains
// register themselves while enabled on an active object. Install again after
// FrameLoop::ClearStages(). Main thread only.
#include "platform/scene/FrameLoop.h"

#include <vector>

namespace Anvil
{
class CameraBrain;
class VirtualCamera;

class VcamSystem
{
  public:
    static StageHookId Install();
    static void Uninstall();
    // One frame of cameras and brains.
    static void UpdateAll(float aScaledDelta, float aUnscaledDelta);

    [[nodiscard]] static const std::vector<VirtualCamera*>& Cameras();
    [[nodiscard]] static const std::vector<CameraBrain*>& Brains();
    // Called by the components.
    static void Register(VirtualCamera* aCamera);
    static void Unregister(VirtualCamera* aCamera);
    static void Register(CameraBrain* aBrain);
    static void Unregister(CameraBrain* aBrain);
    static long long NextActivationOrder();
};
} // namespace Anvil
