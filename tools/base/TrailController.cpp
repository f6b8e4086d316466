/*
 * Switches a trail's emission and turns what it drew into a separate object. Both entry points
 * clear the renderer, SolidifyTrail after baking and Emission before its wait, so points of one
 * line do not run into the next.
 */
#include "tools/base/TrailController.h"

#include "core/log/L.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "tools/base/TrailSaver.h"

#include <cmath>

namespace Kiln
{
using namespace Anvil;

GameObject* TrailController::SolidifyTrail()
{
    TrailRenderer* renderer = trail.Get();
    if (Loom::L::Assert(renderer == nullptr,
                        "TrailController on \"" + GetGameObject().GetName() + "\" has no trail to solidify"))
        return nullptr;
    renderer->SetEmitting(false);
    GameObject* baked = nullptr;
    // A line needs two points to have a segment; with fewer, the result is null but the trail is
    // still stopped and cleared.
    if (renderer->PositionCount() >= 2)
    {
        TrailSaver* saver = GetGameObject().GetComponentInParent<TrailSaver>();
        if (!saver)
            Loom::L::Warning("TrailController on \"" + GetGameObject().GetName() +
                             "\": no work object with a TrailSaver above; the line stays in the scene");
        baked = &renderer->Bake(saver ? &saver->Holder() : nullptr, Camera::Main());
        if (auto* mesh = baked->GetComponent<MeshRenderer>())
            if (Material* material = mesh->GetMaterial()) material->SetRenderQueue(BakedRenderQueue);
    }
    // Has to follow Bake, which needs the points that this removes.
    renderer->Clear();
    return baked;
}

void TrailController::Emission(bool aToggle, float aWait)
{
    if (TrailRenderer* renderer = trail.Get()) renderer->Clear();
    StartRoutine(SwitchEmission(aToggle, aWait));
}

Routine TrailController::SwitchEmission(bool aToggle, float aWait)
{
    // A NaN, infinite, zero or negative wait falls to the next frame, so the switch never happens
    // within the Emission call.
    if (std::isfinite(aWait) && aWait > 0.f)
        co_await Seconds{aWait};
    else
        co_await NextFrame{};
    // Looked up again after the wait, since the trail may have gone in the meantime.
    if (TrailRenderer* renderer = trail.Get()) renderer->SetEmitting(aToggle);
}

void TrailController::Reflect(TypeBuilder<TrailController>& aType)
{
    aType.Base<Component>().Field("trail", &TrailController::trail);
}
} // namespace Kiln
