#pragma once
// PostProcessVolume: a zone where the camera's look changes.
//
// A sphere or a box with an inner and an outer shape. Its trigger collider
// is the outer shape: at Awake the volume makes (or finds) the sphere or box
// collider of its object, sizes it from the outer shape and makes it a
// trigger. On every physics step a receiver (PostProcessVolumeReceiver)
// stays in the trigger, the volume calls its SetValues(this, p), p being 1
// anywhere inside the inner shape and falling linearly to 0 at the outer
// one (PercentageAt); when the receiver leaves, ResetValues(). Its profile
// holds the settings models the receiver blends towards. As designer data:
//   {"type": "PostProcessVolume", "shape": "Sphere", "innerRadius": 1.5,
//    "outerRadius": 4, "profile": {"asset": "PostFX/FinishingShot"}}
// An outer shape no larger than the inner one is a hard edge: p is 1 inside
// the inner shape and 0 beyond it.
#include "platform/data/AssetRef.h"
#include "platform/postfx/PostProcessProfile.h"
#include "platform/scene/Component.h"

#include <memory>

namespace Anvil
{
class Collider;

enum class VolumeShape
{
    Sphere,
    Box,
};

class PostProcessVolume : public Component
{
  public:
    [[nodiscard]] VolumeShape GetShape() const { return _shape; }
    // The settings models of the volume; nullptr when none is set.
    [[nodiscard]] const PostProcessProfile* GetProfile() const { return _profile.get(); }
    void SetProfile(std::shared_ptr<PostProcessProfile> aProfile) { _profile = std::move(aProfile); }
    void SetSphere(float aInnerRadius, float aOuterRadius);
    void SetBox(const Vector3& aInnerSize, const Vector3& aOuterSize);

    // p for a receiver at aWorld: 1 inside the inner shape, 0 at and beyond the outer shape
    // (the trigger collider's), linear between.
    [[nodiscard]] float PercentageAt(const Vector3& aWorld) const;
    // The sphere volume's rule: clamp01(1 - (aDistance - aInner) / (aOuter - aInner)).
    [[nodiscard]] static float SpherePercentage(float aDistance, float aInner, float aOuter);
    // The box volume's rule for an offset in the volume's axes.
    [[nodiscard]] static float BoxPercentage(const Vector3& aLocal, const Vector3& aInner,
                                             const Vector3& aOuter);

    [[nodiscard]] bool Ticks() const override { return false; }
    void Awake() override;
    void OnTriggerStay(Collider& aOther) override;
    void OnTriggerExit(Collider& aOther) override;
    static void Reflect(TypeBuilder<PostProcessVolume>& aType);

  private:
    // The collider that is the outer shape, sized from the settings.
    void FitCollider();

    VolumeShape _shape = VolumeShape::Sphere;
    float _innerRadius = 1.f;
    float _outerRadius = 2.f;
    Vector3 _innerSize{1.f, 1.f, 1.f};
    Vector3 _outerSize{2.f, 2.f, 2.f};
    AssetRef<PostProcessProfile> _profileAsset;
    std::shared_ptr<PostProcessProfile> _profile;
};
} // namespace Anvil
