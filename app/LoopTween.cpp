/*
 * Starts one endless tween for the chosen motion and keeps its handle, so that OnDestroy can kill
 * it.
 */
#include "app/LoopTween.h"

#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace Workbench
{
using namespace Anvil;

void LoopTween::Start()
{
    Transform& t = GetTransform();
    switch (motion)
    {
    case Motion::Spin:
        // Each loop restarts from the beginning, which looks seamless when the amount is whole
        // turns, as with the default 360 degrees.
        _tween = TweenRotateEulerLocal(t, amount, duration)
                     .SetRelative()
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Restart);
        break;
    case Motion::Bob:
        // Yoyo plays out and back as two loops, so each gets half the duration: the default 2
        // seconds is 1 out and 1 back.
        _tween = TweenMoveLocal(t, amount, duration * 0.5f)
                     .SetRelative()
                     .SetEase(Ease::InOutSine)
                     .SetLoops(-1, LoopType::Yoyo);
        break;
    case Motion::Pulse:
        _tween = TweenScale(t, amount, duration * 0.5f)
                     .SetRelative()
                     .SetEase(Ease::InOutSine)
                     .SetLoops(-1, LoopType::Yoyo);
        break;
    }
    _tween.SetDelay(delay);
}

void LoopTween::Reflect(TypeBuilder<LoopTween>& aType)
{
    aType.Field("motion", &LoopTween::motion)
        .Field("amount", &LoopTween::amount)
        .Field("duration", &LoopTween::duration)
        .Field("delay", &LoopTween::delay);
}
} // namespace Workbench
