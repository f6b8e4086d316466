#include "platform/render/RenderSystem.h"

#include "platform/base/Context.h"

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"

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
    RenderSystem::HookId nextHook = 0;
    std::vector<std::pair<RenderSystem::HookId, RenderSystem::CameraCollector>> collectors;
    std::vector<std::pair<RenderSystem::HookId, RenderSystem::OverlayPass>> overlays;
    std::vector<TrailRenderer*> trails;
    DrawList scene;
    DrawList perCamera;
    std::size_t lastItems = 0;
};

SystemState& State()
{
    return Context::Current().Get<SystemState>();
}
} // namespace

void RenderSystem::Install()
{
    auto& s = State();
    if (s.installed) Uninstall();
    s.animatorsHook = FrameLoop::AddStage(
        FrameStage::Animators, [](float) { AdvanceAnimation(); }, "Render.Animators");
    s.renderHook = FrameLoop::AddStage(
        FrameStage::Render, [](float) { RenderFrame(); }, "Render");
    s.installed = true;
}

void RenderSystem::Uninstall()
{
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

Lighting RenderSystem::CurrentLighting()
{
    Lighting lighting;
    lighting.ambient = Light::Ambient();
    for (Light* l : Light::AllLights())
        lighting.lights.push_back(l->BuildData());
    return lighting;
}

void RenderSystem::RenderFrame()
{
    auto& s = State();
    RenderBackend& backend = RenderBackend::Active();
    backend.BeginFrame(Screen::Width(), Screen::Height());

    s.scene.Clear();
    for (Renderer* r : Renderer::All())
        if (r->IsAlive() && r->IsActiveAndEnabled()) r->CollectDrawItems(s.scene);
    s.lastItems = s.scene.Size();
    const Lighting lighting = CurrentLighting();

    for (Camera* camera : Camera::AllCameras())
    {
        s.perCamera = s.scene;
        const Transform& t = camera->GetTransform();
        const std::uint32_t mask = camera->GetCullingMask();
        for (ParticleSystem* p : ParticleSystem::All())
            if (p->IsAlive() && p->IsActiveAndEnabled() && (mask & (1u << p->GetGameObject().GetLayer())))
                p->CollectDrawItems(s.perCamera, t.Right(), t.Up());
        for (TrailRenderer* trail : s.trails)
            if (trail->IsAlive() && trail->IsActiveAndEnabled() &&
                (mask & (1u << trail->GetGameObject().GetLayer())))
                trail->CollectDrawItems(s.perCamera, *camera);
        for (auto& [id, collect] : s.collectors)
            collect(*camera, s.perCamera);
        backend.Render(camera->BuildData(), lighting, s.perCamera);
    }
    for (auto& [id, pass] : s.overlays)
        pass(backend);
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
    std::erase_if(s.collectors, [aId](const auto& h) { return h.first == aId; });
    std::erase_if(s.overlays, [aId](const auto& h) { return h.first == aId; });
}

std::size_t RenderSystem::LastItemCount()
{
    return State().lastItems;
}
} // namespace Anvil
