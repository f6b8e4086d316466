/*
 * Keeps a mask object on the point where something blocks the line from the main camera to the
 * target. Start fixes the full scale and hides the mask, then Update eases the scale up or down.
 */
#include "tools/effects/MaskControl.h"

#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/time/Time.h"

namespace Kiln
{
void MaskControl::Start()
{
    // maskSize is read only here, so a later change to it does not alter the full scale.
    maskScale = Anvil::Vector3(maskSize);
    if (Anvil::Transform* m = mask.Get()) m->SetLocalScale(Anvil::Vector3(0.f));
}

void MaskControl::Update()
{
    Anvil::Transform* target = player.Get();
    Anvil::Transform* m = mask.Get();
    const Anvil::Camera* camera = Anvil::Camera::Main();
    if (!target || !m || !camera) return;
    const Anvil::Vector3 from = camera->GetTransform().GetPosition();
    const Anvil::Vector3 to = target->GetPosition();
    Anvil::RaycastHit hit;
    Anvil::Vector3 scale(0.f);
    // The inverted mask turns the ignored layers into the ones to test: with playerMask 0, every
    // layer can block.
    if (Anvil::Physics::Linecast(from, to, hit, ~static_cast<std::uint32_t>(playerMask)))
    {
        maskDir = hit.point - to;
        scale = maskScale;
    }
    // The step is shared by the three axes: from 0 to (4, 4, 4) is a length of about 6.9, so at 10
    // per second it takes about 0.7 s.
    m->SetLocalScale(
        Anvil::Math::MoveTowards(m->GetLocalScale(), scale, maskFade * Anvil::Time::DeltaTime()));
    m->SetPosition(to + maskDir);
}

void MaskControl::Reflect(Anvil::TypeBuilder<MaskControl>& aType)
{
    aType.Base<Anvil::Component>()
        .Field("player", &MaskControl::player)
        .Field("mask", &MaskControl::mask)
        .Field("maskSize", &MaskControl::maskSize)
        .Field("maskFade", &MaskControl::maskFade)
        .Field("playerMask", &MaskControl::playerMask);
}
} // namespace Kiln
