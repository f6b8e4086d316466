/*
 * Runs the part of a step that tools have in common. Start finds the touch stick and arranges the
 * hint, Update polls the pointer before the tool's own frame, and the trigger callbacks keep the
 * zone flag and the indicator current. ToolActionFinish then reads that indicator for the score. A
 * subclass that overrides Start must call this one, or _controller stays null and input is never
 * active.
 */
#include "tools/base/ToolBase.h"

#include "core/delayed/LoomDelayed.h"
#include "core/log/L.h"
#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "shell/menu/Menu.h"
#include "tools/base/ArrowIndicator.h"
#include "ui/ingame/InGameController.h"
#include "ui/touchstick/TouchStickController.h"

namespace Kiln
{
using namespace Anvil;

void ToolBase::Start()
{
    _controller = MenuController<TouchStickController>();
    const GameManager* game = GameManager::Instance();
    if (game && game->GameState() == GameManager::GameStates::GamePlay)
        ShowHint();
    else
        _stateToken = GameManager::OnGameStateChange().Subscribe(
            Watch(), [this](GameManager::GameStates aState) { StateChangeHandler(aState); });
    perfectSteps = 0;
}

void ToolBase::StateChangeHandler(GameManager::GameStates aTargetState)
{
    if (aTargetState != GameManager::GameStates::GamePlay) return;
    // The tool may be destroyed during the delay, so the call holds a Ref and checks it instead of
    // capturing this.
    Ref<ToolBase> self(this);
    Loom::LoomDelayed::Call(HintDelay,
                            [self]
                            {
                                ToolBase* tool = self.Get();
                                if (!tool) return;
                                tool->ShowHint();
                                // The subscription lasts until the hint has been shown; from here
                                // on, a return to GamePlay schedules no further hint.
                                GameManager::OnGameStateChange().Unsubscribe(tool->_stateToken);
                                tool->_stateToken = 0;
                            });
}

void ToolBase::ShowHint() const
{
    if (auto* ingame = MenuController<InGameController>()) ingame->ShowTutorial(tutorialIndex);
}

void ToolBase::Update()
{
    // Polled even while input is inactive, because ToolInput has to notice a release that happens
    // then.
    _input.Poll(IsInputActive());
    OnToolUpdate();
}

bool ToolBase::IsInputActive() const
{
    return _controller && _controller->IsEnabled();
}

void ToolBase::CheckForStars(bool aIsGreen)
{
    // Counted before the ScoreManager check, so the count stays right without one. Green, not
    // green, green reports 1, 1, 2.
    if (aIsGreen) ++perfectSteps;
    ScoreManager* score = ScoreManager::Instance();
    if (Loom::L::Assert(score == nullptr, "Tool \"" + GetGameObject().GetName() +
                                              "\": the level has no ScoreManager; the step is not scored"))
        return;
    score->SaveStars(perfectSteps, aIsGreen);
}

void ToolBase::ToolActionStart()
{
    if (auto* ingame = MenuController<InGameController>()) ingame->HideTutorial();
    OnToolActionStarted.Raise();
}

void ToolBase::ToolActionFinish()
{
    // Scoring comes before the event, because its listeners move on to the next step and the
    // indicator must still show this one.
    if (const ArrowIndicator* indicator = arrowIndicator.Get()) CheckForStars(indicator->IsPerfect());
    OnToolActionEnded.Raise();
}

void ToolBase::OnTriggerStay(Collider& aOther)
{
    if (!aOther.GetGameObject().CompareTag(StepTriggerTag)) return;
    withinZone = true;
    CheckArrow(aOther.GetTransform());
}

void ToolBase::OnTriggerExit(Collider& aOther)
{
    if (!aOther.GetGameObject().CompareTag(StepTriggerTag)) return;
    // Set before CheckArrow, so an override already sees the tool as outside during this last
    // refresh.
    withinZone = false;
    CheckArrow(aOther.GetTransform());
}

ActivityController* ToolBase::Activity() const
{
    ActivityController* activity = GetGameObject().GetComponentInParent<ActivityController>();
    // Only the nearest activity is considered: if it is inactive the result is null, even with an
    // active one higher up.
    return activity && activity->IsActiveAndEnabled() ? activity : nullptr;
}

void ToolBase::Reflect(TypeBuilder<ToolBase>& aType)
{
    aType.Base<Component>()
        .Field("tutorialIndex", &ToolBase::tutorialIndex)
        .Field("arrowIndicator", &ToolBase::arrowIndicator)
        .Field("activityIcon", &ToolBase::activityIcon)
        .Field("toolActive", &ToolBase::toolActive);
}
} // namespace Kiln
