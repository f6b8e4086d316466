#pragma once
// RenderSystem: turns the loaded scenes into frames.
//
// Install() adds two frame stages: Animators (every enabled Animator, then
// every ParticleSystem and TrailRenderer, advance by the frame's delta) and
// Render. A frame, in order:
// 1. a draw item per material slot of every enabled renderer on an active
//    object; the enabled lights (the key light, the first with shadows,
//    first) and the ambient colour;
// 2. the key light's shadow map, when the quality allows shadows (ShadowPass);
// 3. each enabled camera in depth order, at the Screen size: particles and
//    trails facing it, the camera collectors' items (world-space UI), then
//    its view. A camera with image effects (IImageEffect components), or one
//    that wants more anti-aliasing than its target has, draws into a
//    temporary target (multisampled at the quality's anti-aliasing) and its
//    picture goes through the effects' passes, or a plain resolve, into its
//    own target and viewport;
// 4. the overlay passes (screen-space UI), then the end of the frame.
// Other modules add to a frame through those hooks. RenderQuality (the
// scene's RenderSettings component writes it) says how much anti-aliasing
// and shadow the frame gets. Install again after FrameLoop::ClearStages().
// Main thread only.
#include "platform/render/DrawList.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShadowPass.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Anvil
{
class Camera;
class IImageEffect;
class RenderBackend;
class TrailRenderer;

// How much the frame may spend on anti-aliasing and shadows.
struct RenderQuality
{
    int antiAliasing = 4; // samples per pixel of camera pictures; 1 is off
    bool shadows = true;  // the key light's shadow map (a light must ask for it too)
    ShadowSettings shadow;
};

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

    // The frame's quality, kept in the engine context (defaults until a RenderSettings sets it).
    [[nodiscard]] static RenderQuality& Quality();

    // A temporary target for this frame's passes (see RenderTargetPool); give it back with
    // ReleaseTemporary, or it comes back at the end of the frame.
    static RenderTexture& GetTemporary(int aWidth, int aHeight, int aDepthBits = 0,
                                       RenderTextureFormat aFormat = RenderTextureFormat::Color32,
                                       int aAntiAliasing = 1);
    static void ReleaseTemporary(const RenderTexture& aTexture);
    // Temporaries kept for later frames (tests check they are given back and dropped).
    [[nodiscard]] static std::size_t TemporaryCount();

    // The image effects of aCamera that want its picture this frame, in component order.
    static void ImageEffectsOf(const Camera& aCamera, std::vector<IImageEffect*>& aOut);

    // Draw items the last frame collected from renderers (before per-camera culling).
    [[nodiscard]] static std::size_t LastItemCount();
    // The lighting of the last frame.
    [[nodiscard]] static Lighting CurrentLighting();
    // Whether the last frame drew a shadow map.
    [[nodiscard]] static bool LastFrameHadShadows();

  private:
    static void RenderCamera(RenderBackend& aBackend, Camera& aCamera, const Lighting& aLighting);
};

// Registers the render components, records and enums with the type registry.
void RegisterRenderTypes();
} // namespace Anvil
