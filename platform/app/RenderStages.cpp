/*
 * Hooks drawing into the frame loop and takes it out again, with the installed flag and the clear
 * hook's id held in the current Context. With a display, a hook ahead of the cameras asks every
 * frame whether some camera will clear the whole screen, and clears it itself if not. Uninstall
 * undoes the steps in reverse order.
 */
#include "platform/app/RenderStages.h"

#include "platform/base/Context.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/FrameLoop.h"
#include "platform/ui/UISystem.h"

namespace Anvil
{
namespace
{
struct StagesState
{
    bool installed = false;
    // 0 means no clear hook was added, as in a run that does not draw.
    StageHookId clear = 0;
};

StagesState& RenderStagesGlobals()
{
    return Context::Current().Get<StagesState>();
}
} // namespace

void RenderStages::Install(bool aDraws)
{
    auto& s = RenderStagesGlobals();
    // A repeated call starts over, so the clear hook is not added twice and aDraws may change
    // between calls.
    if (s.installed) Uninstall();
    if (aDraws)
    {
        // Added before the render system's own hook, so it runs first in the Render stage.
        s.clear = FrameLoop::AddStage(
            FrameStage::Render,
            [](float)
            {
                if (!CamerasClearTheScreen())
                    ClearScreen(RenderBackend::Active(), Screen::Width(), Screen::Height());
            },
            "App.ScreenClear");
    }
    // Headless too: animators and particles must advance, and the null backend keeps the stats.
    RenderSystem::Install();
    UISystem::Install();
    s.installed = true;
}

void RenderStages::Uninstall()
{
    auto& s = RenderStagesGlobals();
    if (!s.installed) return;
    UISystem::Uninstall();
    RenderSystem::Uninstall();
    if (s.clear) FrameLoop::RemoveStage(s.clear);
    // Forgets the hook id and the flag, so a second Uninstall returns early.
    s = {};
}

bool RenderStages::Installed()
{
    return RenderStagesGlobals().installed;
}

bool RenderStages::CamerasClearTheScreen()
{
    for (const Camera* c : Camera::AllCameras())
    {
        if (c->GetTargetTexture() || c->GetClearFlags() != ClearFlags::SolidColor) continue;
        const Rect r = c->GetRect();
        // One camera has to cover the unit square alone. A rect of 0, 0, 1, 1 passes; two cameras
        // of width 0.5 side by side do not, and the screen is then cleared ahead of them.
        if (r.x <= 0.f && r.y <= 0.f && r.x + r.width >= 1.f && r.y + r.height >= 1.f) return true;
    }
    return false;
}

void RenderStages::ClearScreen(RenderBackend& aBackend, int aWidth, int aHeight)
{
    CameraData screen;
    screen.clearFlags = ClearFlags::SolidColor;
    screen.clearColor = ScreenClearColor;
    aBackend.BeginFrame(aWidth, aHeight);
    aBackend.RenderView(screen, Lighting{}, {});
    aBackend.EndFrame();
}
} // namespace Anvil
