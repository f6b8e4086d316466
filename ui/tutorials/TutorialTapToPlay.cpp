/*
 * Animates the tap hint by polling: each phase method takes one time step, poses the hand and
 * returns false until its time is up. Both phases share _time, which Phase() advances and the
 * finishing phase sets back to zero for the next. Rotation, ring scale and ring alpha all derive
 * from the one curve value.
 */
#include "ui/tutorials/TutorialTapToPlay.h"

#include "core/tasks/LoomTaskManager.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UISprite.h"

#include <glm/gtx/quaternion.hpp>

namespace Kiln
{
using namespace Anvil;

namespace
{
// Unclamped linear blend of two rotations, normalised (the curve may overshoot).
Quaternion TapHintLerp(const Quaternion& aFrom, const Quaternion& aTo, float aT)
{
    Quaternion to = aTo;
    // q and -q are the same rotation, but blending across a negative dot would swing the long way.
    if (glm::dot(aFrom, to) < 0.f) to = -to; // the short way round
    const Quaternion q = aFrom * (1.f - aT) + to * aT;
    const float length = glm::length(q);
    return length > 0.f ? q / length : aFrom;
}
} // namespace

TutorialTapToPlay::TutorialTapToPlay() = default;
// Defined here because unique_ptr needs the complete LoomTaskManager to delete it.
TutorialTapToPlay::~TutorialTapToPlay() = default;

void TutorialTapToPlay::Start()
{
    _tasks = Loom::LoomTaskManager::Do(true);
    _tasks->Task([this] { return DoRotateHand(); })
        .Task([this] { return DoResetRotateAndScale(); })
        .Delay(0.5f);
}

void TutorialTapToPlay::OnDestroy()
{
    // The tasks capture this, so the sequence is dropped with the hint.
    _tasks.reset();
}

// Advances the clock as well as reading it, so call it once per step. With a duration of 0.4,
// _time 0.1 gives progress 0.25, and a last step to 0.45 gives 1.125.
float TutorialTapToPlay::Phase()
{
    _time += Time::DeltaTime();
    return rotationCurve.Evaluate(rotationDuration > 0.f ? _time / rotationDuration : 1.f);
}

bool TutorialTapToPlay::DoRotateHand()
{
    Transform* pivot = handPivot.Get();
    if (!pivot) return true;
    pivot->SetLocalRotation(TapHintLerp(Math::Euler(fromRotation), Math::Euler(toRotation), Phase()));
    if (_time < rotationDuration) return false;
    _time = 0.f;
    return true;
}

bool TutorialTapToPlay::DoResetRotateAndScale()
{
    Transform* pivot = handPivot.Get();
    if (!pivot) return true;
    const float v = Phase();
    pivot->SetLocalRotation(TapHintLerp(Math::Euler(toRotation), Math::Euler(fromRotation), v));
    if (UISprite* wave = handWave.Get())
    {
        // The ring runs on rotationDuration and rotationCurve; at v = 0.25 it is a quarter grown
        // with alpha 0.75.
        wave->GetTransform().SetLocalScale(fromScale + (toScale - fromScale) * v);
        wave->SetAlpha(1.f - v);
    }
    if (_time < rotationDuration) return false;
    _time = 0.f;
    return true;
}

void TutorialTapToPlay::Reflect(TypeBuilder<TutorialTapToPlay>& aType)
{
    aType.Base<UIElement>()
        .Field("handPivot", &TutorialTapToPlay::handPivot)
        .Field("rotationDuration", &TutorialTapToPlay::rotationDuration)
        .Field("fromRotation", &TutorialTapToPlay::fromRotation)
        .Field("toRotation", &TutorialTapToPlay::toRotation)
        .Field("rotationCurve", &TutorialTapToPlay::rotationCurve)
        .Field("handWave", &TutorialTapToPlay::handWave)
        .Field("fromScale", &TutorialTapToPlay::fromScale)
        .Field("toScale", &TutorialTapToPlay::toScale)
        .Field("waveDuration", &TutorialTapToPlay::waveDuration)
        .Field("waveCurve", &TutorialTapToPlay::waveCurve);
}
} // namespace Kiln
