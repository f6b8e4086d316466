#pragma once
// PostProcessVolumeReceiver: on the camera, with a rigid body and a
// collider; blends the camera's post-processing towards the volumes it is in.
//
// When it starts it takes the camera's PostProcessLayer profile as the
// designer profile, makes its own copy and has the layer render with the
// copy (designer data is never changed); the body becomes non-kinematic
// without gravity and the collider a trigger, so volumes' triggers meet it.
// Volumes call SetValues(volume, p) on every physics step it stays in them
// (continuous settings lerped from the designer's towards the volume's by p,
// discrete ones taken from the volume; see PostProcessBlend) and
// ResetValues() when it leaves. Without a profile on the camera it logs
// "No Post ProcessingProfile added to camera!" and does nothing.
#include "platform/postfx/PostProcessProfile.h"
#include "platform/scene/Component.h"

#include <memory>

namespace Anvil
{
class PostProcessVolume;

class PostProcessVolumeReceiver : public Component
{
  public:
    void SetValues(const PostProcessVolume& aVolume, float aPercentage);
    void ResetValues();

    // The designer profile and the copy the camera renders with (nullptr before Start or
    // without a profile).
    [[nodiscard]] const PostProcessProfile* GetOriginalProfile() const { return _profileOriginal.get(); }
    [[nodiscard]] const PostProcessProfile* GetProfileCopy() const { return _profileCopy.get(); }

    [[nodiscard]] bool Ticks() const override { return false; }
    void Start() override;

  private:
    std::shared_ptr<const PostProcessProfile> _profileOriginal;
    std::shared_ptr<PostProcessProfile> _profileCopy;
};
} // namespace Anvil
