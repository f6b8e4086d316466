/*
 * Moves a gem's local height and y angle along two cosine curves that share one clock.
 */
#include "ui/gems/GemRotator.h"

#include "core/extensions/LoomRandom.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <cmath>

namespace Kiln
{
using namespace Anvil;

float GemRotator::AnimItem::At(float aTime) const
{
    // The result stays within amplitude of offset: offset 1 and amplitude 0.5 run from 1.5 at time
    // 0 down to 0.5 and back.
    return offset + std::cos(aTime * speed) * amplitude;
}

void GemRotator::AnimItem::Reflect(TypeBuilder<AnimItem>& aType)
{
    aType.Field("speed", &AnimItem::speed)
        .Field("amplitude", &AnimItem::amplitude)
        .Field("offset", &AnimItem::offset);
}

void GemRotator::Awake()
{
    _time = Loom::LoomRandom::Range(0.f, 5.5f);
}

void GemRotator::Update()
{
    _time += Time::DeltaTime();
    Transform& t = GetTransform();
    // The angles are read back first so that only y changes and x and z are kept.
    Vector3 euler = t.GetLocalEulerAngles();
    euler.y = rotation.At(_time);
    t.SetLocalEulerAngles(euler);
    Vector3 position = t.GetLocalPosition();
    position.y = levitation.At(_time);
    t.SetLocalPosition(position);
}

void GemRotator::Reflect(TypeBuilder<GemRotator>& aType)
{
    aType.Field("levitation", &GemRotator::levitation).Field("rotation", &GemRotator::rotation);
}
} // namespace Kiln
