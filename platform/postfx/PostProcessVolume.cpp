/*
 * Turns a receiver's position inside a trigger shape into a blend percentage, and passes it on for
 * as long as the overlap lasts. Setting a shape or waking up fits a trigger collider to the outer
 * size, and the trigger callbacks then drive the rest. OnTriggerStay finds the receiver, measures
 * it with PercentageAt and hands over the value, while OnTriggerExit tells the receiver to reset.
 * The percentage is 1 within the inner shape and falls to 0 at the outer one.
 */
#include "platform/postfx/PostProcessVolume.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/postfx/PostProcessVolumeReceiver.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Anvil
{
namespace
{
// The receiver an entering collider belongs to: on its object, or on its rigid body's.
PostProcessVolumeReceiver* ReceiverOf(Collider& aOther)
{
    // The collider's own object wins; the body is asked next, so a collider on a child object
    // still finds the receiver beside its rigid body.
    if (auto* r = aOther.GetGameObject().GetComponent<PostProcessVolumeReceiver>()) return r;
    if (Rigidbody* body = aOther.GetAttachedRigidbody())
        return body->GetGameObject().GetComponent<PostProcessVolumeReceiver>();
    return nullptr;
}

// 0 at or inside aInner, 1 at or beyond aOuter, linear between; a hard edge when aOuter <= aInner.
float Falloff(float aDistance, float aInner, float aOuter)
{
    // Also keeps the division below from dividing by zero when both sizes are equal.
    if (aOuter <= aInner) return aDistance <= aInner ? 0.f : 1.f;
    // With inner 5 and outer 10, a distance of 7 gives 0.4, which SpherePercentage turns into 0.6.
    return Math::Clamp01((aDistance - aInner) / (aOuter - aInner));
}
} // namespace

void PostProcessVolume::SetSphere(float aInnerRadius, float aOuterRadius)
{
    _shape = VolumeShape::Sphere;
    _innerRadius = aInnerRadius;
    _outerRadius = aOuterRadius;
    FitCollider();
}

void PostProcessVolume::SetBox(const Vector3& aInnerSize, const Vector3& aOuterSize)
{
    _shape = VolumeShape::Box;
    _innerSize = aInnerSize;
    _outerSize = aOuterSize;
    FitCollider();
}

float PostProcessVolume::SpherePercentage(float aDistance, float aInner, float aOuter)
{
    return Math::Clamp01(1.f - Falloff(aDistance, aInner, aOuter));
}

float PostProcessVolume::BoxPercentage(const Vector3& aLocal, const Vector3& aInner, const Vector3& aOuter)
{
    float t = 0.f;
    for (int a = 0; a < 3; ++a)
        t = std::max(t, Falloff(std::fabs(aLocal[a]), aInner[a] * 0.5f, aOuter[a] * 0.5f));
    return Math::Clamp01(1.f - t);
}

// The collider's current centre and size win over the stored outer size, so the fade ends where
// the trigger does even if the collider was changed directly.
float PostProcessVolume::PercentageAt(const Vector3& aWorld) const
{
    const Transform& t = GetTransform();
    if (_shape == VolumeShape::Sphere)
    {
        // The collider scales with the largest axis of the transform; the inner shape with it.
        const auto* sphere = GetGameObject().GetComponent<SphereCollider>();
        const Vector3 scale = glm::abs(t.GetLossyScale());
        // A radius of 2 under scale (1, 3, 1) becomes 6. The absolute values keep a mirrored
        // object from giving a negative radius.
        const float s = std::max({scale.x, scale.y, scale.z});
        const Vector3 centre = t.TransformPoint(sphere ? sphere->GetCenter() : Vector3(0.f));
        const float outer = (sphere ? sphere->GetRadius() : _outerRadius) * s;
        return SpherePercentage(glm::length(aWorld - centre), _innerRadius * s, outer);
    }
    const auto* box = GetGameObject().GetComponent<BoxCollider>();
    // In the volume's own axes and units, where the box collider is its size.
    const Vector3 local = t.InverseTransformPoint(aWorld) - (box ? box->GetCenter() : Vector3(0.f));
    return BoxPercentage(local, _innerSize, box ? box->GetSize() : _outerSize);
}

// Reuses a collider of the right kind or adds one. Negative sizes become 0 on the collider only;
// the stored fields keep their values. It must be a trigger for the overlap callbacks to arrive.
void PostProcessVolume::FitCollider()
{
    GameObject& go = GetGameObject();
    if (_shape == VolumeShape::Sphere)
    {
        auto* sphere = go.GetComponent<SphereCollider>();
        if (!sphere) sphere = &go.AddComponent<SphereCollider>();
        sphere->SetRadius(std::max(_outerRadius, 0.f));
        sphere->SetTrigger(true);
    }
    else
    {
        auto* box = go.GetComponent<BoxCollider>();
        if (!box) box = &go.AddComponent<BoxCollider>();
        box->SetSize(glm::max(_outerSize, Vector3(0.f)));
        box->SetTrigger(true);
    }
}

// A profile already set wins over the asset. Fitting is repeated here because reflected fields are
// written straight to the members, without SetSphere or SetBox.
void PostProcessVolume::Awake()
{
    if (!_profile) _profile = _profileAsset.Shared();
    FitCollider();
}

void PostProcessVolume::OnTriggerStay(Collider& aOther)
{
    PostProcessVolumeReceiver* receiver = ReceiverOf(aOther);
    if (!receiver || !receiver->IsActiveAndEnabled()) return;
    // Measured at the receiver's own position, not the collider's, so the value can be 0 while the
    // collider already overlaps the edge.
    receiver->SetValues(*this, PercentageAt(receiver->GetTransform().GetPosition()));
}

void PostProcessVolume::OnTriggerExit(Collider& aOther)
{
    PostProcessVolumeReceiver* receiver = ReceiverOf(aOther);
    // Only asks for a live receiver, not an enabled one, so one that was disabled inside the
    // volume is still reset on leaving.
    if (receiver && receiver->IsAlive()) receiver->ResetValues();
}

void PostProcessVolume::Reflect(TypeBuilder<PostProcessVolume>& aType)
{
    aType.Base<Component>()
        .Field("shape", &PostProcessVolume::_shape)
        .Field("innerRadius", &PostProcessVolume::_innerRadius)
        .Field("outerRadius", &PostProcessVolume::_outerRadius)
        .Field("innerSize", &PostProcessVolume::_innerSize)
        .Field("outerSize", &PostProcessVolume::_outerSize)
        .Field("profile", &PostProcessVolume::_profileAsset);
}
} // namespace Anvil
