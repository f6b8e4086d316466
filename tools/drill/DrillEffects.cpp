/*
 * Drives the feedback of the bit from trigger callbacks and a per-frame timer. OnTriggerStay
 * switches emission on through SetEmit and OnTriggerExit switches it off; Update counts time only
 * in between and calls ThrowChip when the interval has passed. The hole is separate:
 * OnTriggerEnter makes it once per entry and needs an engaged DrillTool above this object.
 */
#include "tools/drill/DrillEffects.h"

#include "platform/base/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "services/haptics/VibroManager.h"
#include "tools/drill/DrillTool.h"

#include <algorithm>

namespace Kiln
{
using namespace Anvil;

void DrillEffects::SetEmit(bool aEmit)
{
    emit = aEmit;
    if (Transform* s = sparks.Get()) s->GetGameObject().SetActive(aEmit);
}

void DrillEffects::Update()
{
    if (!emit) return;
    timer += Time::DeltaTime();
    if (timer < chipTreshold) return;
    // The surplus is dropped, not carried over: with frames of 0.03 s the first chip comes at 0.21
    // s and the next interval counts from zero. A new interval is drawn even if ThrowChip then
    // finds no prefab or holder. Sorting the limits lets them be entered in either order.
    timer = 0.f;
    chipTreshold = Random::Range(std::min(chipLimits.x, chipLimits.y), std::max(chipLimits.x, chipLimits.y));
    ThrowChip();
}

void DrillEffects::ThrowChip()
{
    const Transform* holder = chipHolder.Get();
    if (!holder || !drillChip) return;
    GameObject* chip = drillChip.Instantiate();
    if (!chip) return;
    chip->GetTransform().SetPositionAndRotation(holder->GetPosition(), holder->GetRotation());
    if (auto* body = chip->GetComponent<Rigidbody>())
        body->AddTorque(chip->GetTransform().Right() * ChipSpin, ForceMode::Impulse);
    Object::Destroy(chip, ChipLife);
}

void DrillEffects::OnTriggerEnter(Collider& aOther)
{
    if (!aOther.GetGameObject().CompareTag(MaterialTag)) return;
    const DrillTool* drill = GetGameObject().GetComponentInParent<DrillTool>();
    Transform* edge = drillEdge.Get();
    // toolActive is true only between press and release, so a bit entering the material while
    // backing out leaves no hole.
    if (!drill || !drill->toolActive || !edge || !holePref) return;
    GameObject* hole = holePref.Instantiate(edge);
    if (!hole) return;
    hole->GetTransform().SetPositionAndRotation(edge->GetPosition(), edge->GetRotation());
    hole->GetTransform().SetParent(&aOther.GetTransform(), true);
}

void DrillEffects::OnTriggerStay(Collider& aOther)
{
    if (!aOther.GetGameObject().CompareTag(MaterialTag)) return;
    SetEmit(true);
    if (auto* haptics = Fathom::VibroManager::Current())
        haptics->Haptic(Fathom::VibroManager::HapticKind::MediumImpact);
}

void DrillEffects::OnTriggerExit(Collider&)
{
    // The tag is not checked here: if some other collider leaves while the bit is still in the
    // material, the next OnTriggerStay turns emission on again.
    SetEmit(false);
}

void DrillEffects::Reflect(TypeBuilder<DrillEffects>& aType)
{
    aType.Base<Component>()
        .Field("drillChip", &DrillEffects::drillChip)
        .Field("drillEdge", &DrillEffects::drillEdge)
        .Field("holePref", &DrillEffects::holePref)
        .Field("chipLimits", &DrillEffects::chipLimits)
        .Field("chipHolder", &DrillEffects::chipHolder)
        .Field("sparks", &DrillEffects::sparks);
}
} // namespace Kiln
