#pragma once
// RenderSystem: turns the loaded scenes into frames.
//
// Install() adds two frame stages: Animators (every enabled Animator, then
// every ParticleSystem and TrailRenderer, advance by the frame's delta) and Render. The render
// stage collects a draw item per material slot of every enabled renderer on
// an active object, lights them with the enabled lights and the ambient
// colour, and draws each enabled camera in depth order through
// RenderBackend::Active() at the Screen size; particles are built facing each
// camera. Other modules add to a frame through hooks: camera collectors add
// items to every 3D camera's list (world-space UI, trails), overlay passes
// draw their own views after all cameras (screen-space UI).
// Install again after FrameLoop::ClearStages(). Main thread only.
#include "platform/render/DrawList.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Anvil
{
class Camera;
class RenderBackend;
class TrailRenderer;

class RenderSystem
{
  public:
    using CameraCollector = std::function<void(const Camera& aCamera, DrawList& aList)>;
    using OverlayPass = std::function<void(RenderBackend& aBackend)>;
    using HookId = std::uint64_t;

    static void Install();
    static void Uninstall();

    // One frame: what the Render stage runs.
    static void RenderFrame();
    // The Animators stage: animators, then particle systems and trails.
    static void AdvanceAnimation();

    // Trail renderers register while enabled on an active object.
    static void RegisterTrail(TrailRenderer* aTrail);
    static void UnregisterTrail(TrailRenderer* aTrail);
    [[nodiscard]] static const std::vector<TrailRenderer*>& Trails();

    static HookId AddCameraCollector(CameraCollector aCollector);
    static HookId AddOverlayPass(OverlayPass aPass);
    static void RemoveHook(HookId aId);

    // Draw items the last frame collected from renderers (before per-camera culling).
    [[nodiscard]] static std::size_t LastItemCount();
    // The lighting of the last frame.
    [[nodiscard]] static Lighting CurrentLighting();
};

// Registers the render components, records and enums with the type registry.
void RegisterRenderTypes();
} // namespace Anvil
