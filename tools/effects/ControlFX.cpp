/*
 * Switches a set of particle systems on and off by their start size, and destroys collected pieces
 * when the drill leaves. The trigger callbacks record drill contact and pieces, and Update
 * combines that contact with touch and the camera block. isPlayParticl remembers the last switch,
 * so Show and StopFX touch the systems only when the state changes.
 */
#include "tools/effects/ControlFX.h"

#include "gameplay/ui/UIManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"

namespace Kiln
{
void ControlFX::Update()
{
    const bool touching = Anvil::Input::TouchCount() > 0;
    // Outside a level there is no UIManager, and nothing blocks the effect.
    const UIManager* ui = UIManager::Instance();
    const bool blocked = ui && ui->isBlockMove;
    if (isStatic)
    {
        // Static effects need touch, drill contact and no block all at once; losing one of them
        // hides the particles on the next Update.
        if (!touching || !isContact || blocked)
            StopFX();
        else if (!isPlayParticl)
            Show(true);
    }
    else if (!touching || blocked)
        StopFX();
    else if (!isPlayParticl)
        Show(false);
}

void ControlFX::Show(bool aPlay)
{
    for (const auto& p : particles)
        if (Anvil::ParticleSystem* system = p.Get())
        {
            system->SetStartSize(ShowingStartSize);
            if (aPlay) system->Play();
        }
    isPlayParticl = true;
}

void ControlFX::StopFX()
{
    if (!isPlayParticl) return;
    // Only the start size drops to zero, so particles already emitted live out their time.
    for (const auto& p : particles)
        if (Anvil::ParticleSystem* system = p.Get()) system->SetStartSize(0.f);
    isPlayParticl = false;
}

void ControlFX::OnTriggerEnter(Anvil::Collider& aOther)
{
    Anvil::GameObject& other = aOther.GetGameObject();
    if (other.CompareTag("Drill")) isContact = true;
    if (other.CompareTag("DestroyObject"))
    {
        if (!destroyObj[0])
            destroyObj[0] = Anvil::Ref<Anvil::GameObject>(&other);
        else
            destroyObj[1] = Anvil::Ref<Anvil::GameObject>(&other);
    }
}

void ControlFX::OnTriggerExit(Anvil::Collider& aOther)
{
    // Only the drill's exit counts: a piece that has itself left the trigger keeps its slot and is
    // still destroyed here.
    if (!aOther.GetGameObject().CompareTag("Drill")) return;
    isContact = false;
    for (auto& slot : destroyObj)
        if (Anvil::GameObject* go = slot.Get()) Anvil::Object::Destroy(go);
}

void ControlFX::Reflect(Anvil::TypeBuilder<ControlFX>& aType)
{
    aType.Base<Anvil::Component>()
        .Field("particles", &ControlFX::particles)
        .Field("isStatic", &ControlFX::isStatic)
        .Field("isContact", &ControlFX::isContact);
}
} // namespace Kiln
