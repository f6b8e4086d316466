/*
 * Shakes the picture by raising the noise gain of the live virtual camera and setting it back to 0
 * after a delay. Start stores its object's transform and brain in state kept per Context, so the
 * component started last is the one that Shake and the accessors use.
 */
#include "tools/base/CameraShake.h"

#include "core/delayed/LoomDelayed.h"
#include "core/log/L.h"
#include "platform/base/Context.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"

#include <cmath>
#include <string>

namespace Kiln
{
using namespace Anvil;

namespace
{
struct CameraShakeState
{
    Ref<Transform> transform;
    Ref<CameraBrain> brain;
};
CameraShakeState& CameraShakeGlobals()
{
    return Context::Current().Get<CameraShakeState>();
}
} // namespace

void CameraShake::Start()
{
    CameraShakeState& state = CameraShakeGlobals();
    state.transform = &GetTransform();
    state.brain = GetGameObject().GetComponent<CameraBrain>();
    Loom::L::Assert(!state.brain,
                    "CameraShake on \"" + GetGameObject().GetName() + "\" has no CameraBrain beside it");
}

Transform* CameraShake::CameraTransform()
{
    return CameraShakeGlobals().transform.Get();
}

CameraBrain* CameraShake::Brain()
{
    // With no stored brain, as before Start has run, the main camera's brain is used. Without a
    // main camera the result is null and Shake does nothing.
    if (CameraBrain* brain = CameraShakeGlobals().brain.Get()) return brain;
    const Camera* main = Camera::Main();
    return main ? main->GetGameObject().GetComponent<CameraBrain>() : nullptr;
}

void CameraShake::Shake(float aDuration, float aPower)
{
    const CameraBrain* brain = Brain();
    VirtualCamera* live = brain ? brain->ActiveVirtualCamera() : nullptr;
    if (!live) return;
    // A NaN or infinite power is replaced by 0, which stills the camera.
    if (!std::isfinite(aPower))
    {
        Loom::L::Warning("CameraShake: a shake of power " + std::to_string(aPower) + " is no shake");
        aPower = 0.f;
    }
    live->Noise().amplitudeGain = aPower;
    // A negative or non-finite duration becomes a delay of 0.
    const float delay = std::isfinite(aDuration) && aDuration > 0.f ? aDuration : 0.f;
    // The callback keeps a ref to the camera that was shaken, so that one is quieted even if
    // another has become live, and nothing happens if it is gone.
    Ref<VirtualCamera> camera(live);
    Loom::LoomDelayed::Call(delay,
                            [camera]
                            {
                                if (VirtualCamera* c = camera.Get()) c->Noise().amplitudeGain = 0.f;
                            });
}

void CameraShake::Reflect(TypeBuilder<CameraShake>& aType)
{
    aType.Base<Component>();
}
} // namespace Kiln
