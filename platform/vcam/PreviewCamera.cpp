/*
 * Takes over the screen when its scene runs alone and rotates through the listed virtual cameras.
 * Start decides once whether to preview, Update counts the time, and Show picks a camera by
 * renewing its activation order. That order only settles ties, so the listed cameras need equal
 * priority to take turns.
 */
#include "platform/vcam/PreviewCamera.h"

#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/vcam/CameraBrain.h"
#include "platform/vcam/VirtualCamera.h"

#include <algorithm>

namespace Anvil
{
void PreviewCamera::Reflect(TypeBuilder<PreviewCamera>& aType)
{
    aType.Field("cameras", &PreviewCamera::_cameras)
        .Field("holdSeconds", &PreviewCamera::_holdSeconds, FieldLimits::Range(0.1, 3600.0));
}

void PreviewCamera::Start()
{
    Camera* camera = GetGameObject().GetComponent<Camera>();
    CameraBrain* brain = GetGameObject().GetComponent<CameraBrain>();
    if (!camera || !brain)
    {
        Log::Warning("Vcam ► PreviewCamera on '" + GetGameObject().GetName() +
                     "' needs a Camera and a CameraBrain on its object");
        return;
    }
    for (Camera* other : Camera::AllCameras())
        if (other != camera && !other->GetTargetTexture()) return; // the scene is shown by someone else
    camera->SetEnabled(true);
    brain->SetEnabled(true);
    _previewing = true;
    Show(0);
}

void PreviewCamera::Update()
{
    if (!_previewing || _cameras.size() < 2) return;
    _held += Time::UnscaledDeltaTime();
    if (_held < _holdSeconds) return;
    // Any excess is dropped, so a 5 second frame with a 2 second hold still advances one camera.
    _held = 0.f;
    Show((_index + 1) % static_cast<int>(_cameras.size()));
}

void PreviewCamera::Show(int aIndex)
{
    // Stored before the checks, so an entry whose reference is empty still uses up its turn and
    // the next Update round moves past it.
    _index = aIndex;
    if (_cameras.empty()) return;
    VirtualCamera* next = _cameras[static_cast<std::size_t>(aIndex)].Get();
    if (!next) return;
    if (CameraBrain* brain = GetGameObject().GetComponent<CameraBrain>()) brain->ForceCut();
    next->Prioritize();
}
} // namespace Anvil
