#pragma once
// PostProcessLayer: the camera's post-processing component. It renders the
// camera's picture through a profile (the designer's asset, or the copy a
// PostProcessVolumeReceiver blends) with PostProcessPasses: bloom and the
// grading pass. As designer data, on the camera object:
//   {"type": "PostProcessLayer", "profile": {"asset": "PostFX/Workshop"}}
// It wants the picture only while its profile enables something it draws,
// so a camera without grading costs nothing extra.
#include "platform/data/AssetRef.h"
#include "platform/postfx/PostProcessPasses.h"
#include "platform/postfx/PostProcessProfile.h"
#include "platform/render/ImageEffect.h"
#include "platform/scene/Component.h"

#include <memory>

namespace Anvil
{
class PostProcessLayer : public Component, public IImageEffect
{
  public:
    // The profile rendered with; nullptr when none is set.
    [[nodiscard]] PostProcessProfile* GetProfile() const { return _profile.get(); }
    [[nodiscard]] const std::shared_ptr<PostProcessProfile>& GetSharedProfile() const { return _profile; }
    // Renders with aProfile from now on (the layer shares it with the caller).
    void SetProfile(std::shared_ptr<PostProcessProfile> aProfile) { _profile = std::move(aProfile); }

    [[nodiscard]] bool WantsImage() const override;
    void RenderImage(RenderBackend& aBackend, RenderTexture& aSource, RenderTexture* aDestination,
                     const Rect& aViewport) override;
    // The passes (made on first use), for tests that read the grading material.
    [[nodiscard]] PostProcessPasses& Passes();

    [[nodiscard]] bool Ticks() const override { return false; }
    void Awake() override;
    static void Reflect(TypeBuilder<PostProcessLayer>& aType);

  private:
    AssetRef<PostProcessProfile> _profileAsset;
    std::shared_ptr<PostProcessProfile> _profile;
    std::unique_ptr<PostProcessPasses> _passes;
};
} // namespace Anvil
