/*
 * Moves the cross-hair's parts between two designed positions. ShotAnimation puts them at outPos
 * and records the time; Update then blends them back along the curve until the time is up, and
 * does nothing while no animation runs.
 */
#include "ui/crosschair/CrossChair.h"

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Kiln
{
using namespace Anvil;

void CrossChair::Item::Reflect(TypeBuilder<Item>& aType)
{
    aType.Field("transform", &Item::transform)
        .Field("defaultPos", &Item::defaultPos)
        .Field("outPos", &Item::outPos);
}

void CrossChair::ShotAnimation()
{
    _time = Time::TimeF();
    _isAnimate = true;
    for (const Item& item : items)
        if (Transform* t = item.transform.Get()) t->SetLocalPosition(item.outPos);
}

void CrossChair::Update()
{
    if (!_isAnimate) return;
    const float t = Time::TimeF() - _time;
    // A zero animation time settles at once instead of dividing by zero.
    const float progress = animationTime > 0.f ? t / animationTime : 1.f;
    // The clamp cuts off curve overshoot, so a part stays between its two positions. With outPos
    // 30, defaultPos 10 and k 0.25 a coordinate becomes 30 - 20 * 0.25 = 25.
    const float k = std::clamp(animationCurve.Evaluate(progress), 0.f, 1.f);
    for (const Item& item : items)
        if (Transform* tr = item.transform.Get())
            tr->SetLocalPosition(item.outPos + (item.defaultPos - item.outPos) * k);
    // Tested after the move, so the first frame past the end still places the parts.
    if (t > animationTime) _isAnimate = false;
}

void CrossChair::Reflect(TypeBuilder<CrossChair>& aType)
{
    aType.Base<UIElement>()
        .Field("animationCurve", &CrossChair::animationCurve)
        .Field("animationTime", &CrossChair::animationTime)
        .Field("items", &CrossChair::items);
}
} // namespace Kiln
