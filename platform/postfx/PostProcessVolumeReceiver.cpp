/*
 * Gives the camera a working copy of its post-processing profile and lets volumes blend that copy.
 * Start has to find a profile before the other two methods do anything: they test the copy
 * pointer, which stays null otherwise. Each blend is handed the kept original along with the copy,
 * so the original's values stay at hand for the next step and for the reset.
 */
#include "platform/postfx/PostProcessVolumeReceiver.h"

#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/postfx/PostProcessLayer.h"
#include "platform/postfx/PostProcessVolume.h"
#include "platform/scene/GameObject.h"

namespace Anvil
{
void PostProcessVolumeReceiver::Start()
{
    GameObject& go = GetGameObject();
    auto* layer = go.GetComponent<PostProcessLayer>();
    if (!layer || !layer->GetProfile())
    {
        Log::Error("No Post ProcessingProfile added to camera!", go.GetName());
        return;
    }
    _profileOriginal = layer->GetSharedProfile();
    _profileCopy = std::make_shared<PostProcessProfile>(*_profileOriginal);
    layer->SetProfile(_profileCopy);
    // A missing body or collider only warns: the profile swap above stands, and whichever of the
    // two exists is still set up.
    auto* body = go.GetComponent<Rigidbody>();
    auto* collider = go.GetComponent<Collider>();
    if (!body || !collider)
        Log::Warning("PostProcessVolumeReceiver ► '" + go.GetName() +
                     "' needs a rigid body and a collider to meet volumes");
    if (body)
    {
        body->SetKinematic(false);
        body->SetUseGravity(false);
    }
    if (collider) collider->SetTrigger(true);
}

void PostProcessVolumeReceiver::SetValues(const PostProcessVolume& aVolume, float aPercentage)
{
    if (!_profileCopy || !aVolume.GetProfile()) return;
    PostProcessBlend::Apply(*_profileCopy, *_profileOriginal, *aVolume.GetProfile(), aPercentage);
}

void PostProcessVolumeReceiver::ResetValues()
{
    if (!_profileCopy) return;
    PostProcessBlend::Reset(*_profileCopy, *_profileOriginal);
}
} // namespace Anvil
