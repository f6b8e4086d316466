/*
 * Drives animation and drawing through two FrameLoop stages. The first advances animators,
 * particles and trails; the second gathers the scene's items once, builds the lighting and shadow
 * map, draws each camera, then runs the overlay passes. A camera with image effects, or one that
 * wants more samples than its target has, is drawn into a pooled temporary and copied or filtered
 * into its target from there. Everything shared between calls lives in one SystemState per
 * Context.
 */
#include "platform/render/RenderSystem.h"

#include "platform/base/Context.h"
#include "platform/base/Log.h"

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTargetPool.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <vector>

namespace Anvil
{
namespace
{
struct SystemState
{
    StageHookId animatorsHook = 0;
    StageHookId renderHook = 0;
    bool installed = false;
    // One counter serves both hook lists, so an id names a single hook in either. It is raised
    // before use, which makes 1 the first id and leaves 0 free to mean none.
    RenderSystem::HookId nextHook = 0;
    std::vector<std::pair<RenderSystem::HookId, RenderSystem::CameraCollector>> collectors;
    std::vector<std::pair<RenderSystem::HookId, RenderSystem::OverlayPass>> overlays;
    // Not owned. RenderCamera dereferences each entry, so a trail has to be unregistered before it
    // is destroyed.
    std::vector<TrailRenderer*> trails;
    // The items of all renderers, gathered once per frame; perCamera starts as a copy of it for
    // each camera.
    DrawList scene;
    DrawList perCamera;
    std::vector<IImageEffect*> effects;
    std::size_t lastItems = 0;
    RenderQuality quality;
    RenderTargetPool pool;
    ShadowPass shadowPass;
    bool lastShadows = false;
    bool nonClearingWarned = false;
};

SystemState& State()
{
    return Context::Current().Get<SystemState>();
}
} // namespace

void RenderSystem::Install()
{
    auto& s = State();
    // Installing twice replaces the stages, since a second pair would advance and draw everything
    // twice a frame.
    if (s.installed) Uninstall();
    s.animatorsHook = FrameLoop::AddStage(
        FrameStage::Animators, [](float) { AdvanceAnimation(); }, "Render.Animators");
    s.renderHook = FrameLoop::AddStage(
        FrameStage::Render, [](float) { RenderFrame(); }, "Render");
    s.installed = true;
}

void RenderSystem::Uninstall()
{
    // Takes out the two stages but leaves collectors, overlays, trails and quality in place, so
    // they are in force again after another Install().
    auto& s = State();
    if (!s.installed) return;
    FrameLoop::RemoveStage(s.animatorsHook);
    FrameLoop::RemoveStage(s.renderHook);
    s.installed = false;
}

void RenderSystem::AdvanceAnimation()
{
    Animator::AdvanceAll();
    ParticleSystem::SimulateAll();
    TrailRenderer::AdvanceAll();
}

void RenderSystem::RegisterTrail(TrailRenderer* aTrail)
{
    auto& trails = State().trails;
    // Registering a trail again does nothing; a duplicate would be drawn twice.
    if (std::find(trails.begin(), trails.end(), aTrail) == trails.end()) trails.push_back(aTrail);
}

void RenderSystem::UnregisterTrail(TrailRenderer* aTrail)
{
    std::erase(State().trails, aTrail);
}

const std::vector<TrailRenderer*>& RenderSystem::Trails()
{
    return State().trails;
}

RenderQuality& RenderSystem::Quality()
{
    return State().quality;
}

RenderTexture& RenderSystem::GetTemporary(int aWidth, int aHeight, int aDepthBits,
                                          RenderTextureFormat aFormat, int aAntiAliasing)
{
    return State().pool.Get(aWidth, aHeight, aDepthBits, aFormat, aAntiAliasing);
}

void RenderSystem::ReleaseTemporary(const RenderTexture& aTexture)
{
    State().pool.Release(aTexture);
}

std::size_t RenderSystem::TemporaryCount()
{
    return State().pool.Size();
}

Lighting RenderSystem::CurrentLighting()
{
    Lighting lighting;
    lighting.ambient = Light::Ambient();
    for (Light* l : Light::AllLights())
        lighting.lights.push_back(l->BuildData());
    // The key light goes first: it is the one lit shaders shadow.
    std::stable_partition(lighting.lights.begin(), lighting.lights.end(),
                          [](const DirectionalLight& aLight)
                          { return aLight.shadows != LightShadows::None; });
    return lighting;
}

bool RenderSystem::LastFrameHadShadows()
{
    return State().lastShadows;
}

void RenderSystem::ImageEffectsOf(const Camera& aCamera, std::vector<IImageEffect*>& aOut)
{
    // Effects are listed in component order, which is the order RenderCamera chains them in.
    aOut.clear();
    for (const auto& component : aCamera.GetGameObject().Components())
        if (component->IsEnabled() && component->IsAlive())
            if (auto* effect = dynamic_cast<IImageEffect*>(component.get()); effect && effect->WantsImage())
                aOut.push_back(effect);
}

void RenderSystem::RenderCamera(RenderBackend& aBackend, Camera& aCamera, const Lighting& aLighting)
{
    auto& s = State();
    // Copying afresh drops what the previous camera added. Particles and trails are built per
    // camera because their geometry is made from its axes or from the camera itself.
    s.perCamera = s.scene;
    const Transform& t = aCamera.GetTransform();
    const std::uint32_t mask = aCamera.GetCullingMask();
    // Layer n is tested against bit n of the culling mask, so layer 3 needs the bit of value 8
    // set.
    for (ParticleSystem* p : ParticleSystem::All())
        if (p->IsAlive() && p->IsActiveAndEnabled() && (mask & (1u << p->GetGameObject().GetLayer())))
            p->CollectDrawItems(s.perCamera, t.Right(), t.Up());
    for (TrailRenderer* trail : s.trails)
        if (trail->IsAlive() && trail->IsActiveAndEnabled() &&
            (mask & (1u << trail->GetGameObject().GetLayer())))
            trail->CollectDrawItems(s.perCamera, aCamera);
    // Collectors get no mask test here; each receives the camera and can decide for itself.
    for (auto& [id, collect] : s.collectors)
        collect(aCamera, s.perCamera);

    const CameraData data = aCamera.BuildData();
    // Passes cost pixels; without a GPU (headless) the picture goes straight to its target.
    if (aBackend.DrawsGeometry())
        ImageEffectsOf(aCamera, s.effects);
    else
        s.effects.clear();
    // The quality setting is capped by what the backend can do, and a camera that disallows MSAA
    // gets 1.
    const int wanted =
        aCamera.GetAllowMSAA()
            ? RenderTexture::ValidSamples(std::min(s.quality.antiAliasing, aBackend.MaxSamples()))
            : 1;
    const int has = data.target ? data.target->AntiAliasing() : aBackend.ScreenSamples();
    // Resolving takes a temporary with more samples than the target has, for example 4 wanted on a
    // screen with 1. It is limited to cameras that clear to a colour: the others build on what is
    // already in the target, which a temporary does not hold.
    const bool resolve =
        aBackend.DrawsGeometry() && wanted > has && data.clearFlags == ClearFlags::SolidColor;
    if (s.effects.empty() && !resolve)
    {
        aBackend.Render(data, aLighting, s.perCamera);
        return;
    }

    // The picture: the camera's view drawn whole into a temporary, then passes into its target.
    const int w = aCamera.PixelWidth(), h = aCamera.PixelHeight();
    // As large as the camera's own pixels, so the view fills it completely; the original viewport
    // is applied when the last pass writes to the target.
    RenderTexture& picture = s.pool.Get(w, h, 24, RenderTextureFormat::Color32, wanted);
    CameraData inner = data;
    inner.target = &picture;
    inner.viewport = Rect{0.f, 0.f, 1.f, 1.f};
    if (data.clearFlags != ClearFlags::SolidColor)
    {
        // The effects see this camera's own picture over a cleared one, not what lies below it.
        if (!s.nonClearingWarned)
            Log::Warning("Render ► camera '" + aCamera.GetGameObject().GetName() +
                         "' has image effects but does not clear; its effects start from an empty picture");
        // One flag for all cameras, so the warning appears once and not every frame.
        s.nonClearingWarned = true;
        inner.clearFlags = ClearFlags::SolidColor;
        inner.clearColor = Color(0, 0, 0, 0);
    }
    aBackend.Render(inner, aLighting, s.perCamera);
    // Without effects the temporary was needed just for its samples, and a plain copy into the
    // camera's viewport finishes the job.
    if (s.effects.empty())
    {
        aBackend.Blit(&picture, data.target, nullptr, data.viewport);
        s.pool.Release(picture);
        return;
    }
    // Each effect reads the previous one's result. With two effects the path is picture,
    // temporary, target; with one it goes straight from picture to target.
    RenderTexture* source = &picture;
    for (std::size_t i = 0; i < s.effects.size(); ++i)
    {
        const bool last = i + 1 == s.effects.size();
        // Taken while source is still held, so an effect does not read the texture it writes.
        // In-between results need neither depth nor extra samples, as they are filled by passes.
        RenderTexture* destination =
            last ? data.target : &s.pool.Get(w, h, 0, RenderTextureFormat::Color32, 1);
        s.effects[i]->RenderImage(aBackend, *source, destination,
                                  last ? data.viewport : Rect{0.f, 0.f, 1.f, 1.f});
        // Released as soon as it has been read. The loop ends with source set to the camera's
        // target, which is not from this pool, may be nullptr for the screen, and is not released.
        s.pool.Release(*source);
        source = destination;
    }
}

void RenderSystem::RenderFrame()
{
    auto& s = State();
    RenderBackend& backend = RenderBackend::Active();
    backend.SetShaderTime(float(Time::UnscaledTime()));
    backend.BeginFrame(Screen::Width(), Screen::Height());

    s.scene.Clear();
    for (Renderer* r : Renderer::All())
        if (r->IsAlive() && r->IsActiveAndEnabled()) r->CollectDrawItems(s.scene);
    // Counted before cameras add to their copies, so particles, trails and collected items are not
    // included.
    s.lastItems = s.scene.Size();
    Lighting lighting = CurrentLighting();

    // A copy of the list, so changes to the set of cameras while drawing do not disturb the loop
    // below.
    const std::vector<Camera*> cameras = Camera::AllCameras();
    s.lastShadows = false;
    // Checking the front light is enough: CurrentLighting puts shadowed lights first, so if the
    // front one has no shadows, none has.
    if (s.quality.shadows && backend.DrawsGeometry() && !lighting.lights.empty() &&
        lighting.lights.front().shadows != LightShadows::None)
    {
        // A copy, so that the light's own hardness and strength do not overwrite the shared
        // quality settings.
        ShadowSettings settings = s.quality.shadow;
        if (lighting.lights.front().shadows == LightShadows::Hard) settings.softness = 0.f;
        settings.strength = lighting.lights.front().shadowStrength;
        // Around what the main camera sees: a point in front of it, or the origin without one.
        const Camera* main = Camera::Main();
        // Five units ahead of the main camera: from (0, 2, 0) looking along +Z, the focus is (0,
        // 2, 5).
        const Vector3 focus =
            main ? main->GetTransform().GetPosition() + main->GetTransform().Forward() * 5.f : Vector3(0.f);
        // Has to come before the cameras, which are drawn with the lighting passed in here.
        s.lastShadows =
            s.shadowPass.Render(backend, s.scene, lighting.lights.front(), settings, focus, lighting);
    }

    for (Camera* camera : cameras)
        RenderCamera(backend, *camera, lighting);
    // Overlays run after the last camera and before EndFrame, so they land on top of the finished
    // pictures and still belong to this frame.
    for (auto& [id, pass] : s.overlays)
        pass(backend);
    s.pool.EndFrame();
    backend.EndFrame();
}

RenderSystem::HookId RenderSystem::AddCameraCollector(CameraCollector aCollector)
{
    auto& s = State();
    s.collectors.emplace_back(++s.nextHook, std::move(aCollector));
    return s.nextHook;
}

RenderSystem::HookId RenderSystem::AddOverlayPass(OverlayPass aPass)
{
    auto& s = State();
    s.overlays.emplace_back(++s.nextHook, std::move(aPass));
    return s.nextHook;
}

void RenderSystem::RemoveHook(HookId aId)
{
    auto& s = State();
    // The id does not say which list it came from, so both are searched; an unknown id removes
    // nothing.
    std::erase_if(s.collectors, [aId](const auto& h) { return h.first == aId; });
    std::erase_if(s.overlays, [aId](const auto& h) { return h.first == aId; });
}

std::size_t RenderSystem::LastItemCount()
{
    return State().lastItems;
}
} // namespace Anvil
