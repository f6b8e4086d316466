#pragma once
// TutorialTapToPlay: a tap hint. The hand rocks forward on its pivot, then
// back while a ring under the finger grows and fades, then rests 0.5 s, over
// and over; a task sequence of the task manager drives it from the hint's
// start and belongs to the hint. Without a hand pivot only the pause remains.
#include "platform/scene/RefField.h"
#include "platform/tween/AnimationCurve.h"
#include "shell/menu/UIElement.h"

#include <memory>

namespace Anvil
{
class UISprite;
}

namespace Loom
{
class LoomTaskManager;
}

namespace Kiln
{
class TutorialTapToPlay : public UIElement
{
  public:
    Anvil::Ref<Anvil::Transform> handPivot;
    float rotationDuration = 0.f; // each of the two phases
    Anvil::Vector3 fromRotation{0, 0, 0};
    Anvil::Vector3 toRotation{0, 0, 0};
    Anvil::AnimationCurve rotationCurve; // phase progress -> interpolation factor
    Anvil::Ref<Anvil::UISprite> handWave;
    Anvil::Vector3 fromScale{0, 0, 0};
    Anvil::Vector3 toScale{0, 0, 0};
    // Read by nothing: kept so templates that carry them load.
    float waveDuration = 0.f;
    Anvil::AnimationCurve waveCurve;

    TutorialTapToPlay();
    ~TutorialTapToPlay() override;

    // The two phases as tasks: true when the phase is over.
    bool DoRotateHand();
    bool DoResetRotateAndScale();

    void Start() override;
    void OnDestroy() override;
    static void Reflect(Anvil::TypeBuilder<TutorialTapToPlay>& aType);

  private:
    [[nodiscard]] float Phase();

    float _time = 0.f;
    std::unique_ptr<Loom::LoomTaskManager> _tasks;
};
} // namespace Kiln
