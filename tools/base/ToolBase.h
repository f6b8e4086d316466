#pragma once
// The tool base: what every tool of the workshop shares.
//
// An activity (ActivityController) instantiates its tool under itself when it
// begins and hands it one step at a time: the tool asks for the current step
// (ActivityController::GetCurrentStep, which calls back InitializeTool with
// the step's path before it returns), moves onto it (UpdateToolPosition, then
// UpdateToolPath), lets the player work it, and ends it with
// ToolActionFinish: the step is scored through the accuracy indicator and
// OnToolActionEnded is raised, on which the activity advances. After the
// last step the activity deactivates itself and the tool with it.
//
// ToolBase also carries:
//  - input gating: tools take the pointer only while the touch stick is
//    enabled (IsInputActive), read through ToolInput once a frame (Pointer());
//  - the tutorial hint of the activity (`tutorialIndex`), shown when play
//    begins (at once if it already has, else 0.5 s after GamePlay starts)
//    and removed when the player engages the tool;
//  - the step's target zone: while the tool's trigger overlaps a collider
//    tagged "StepTrigger", `withinZone` is set and CheckArrow refreshes the
//    indicator from the zone's transform;
//  - default scoring: CheckForStars counts the perfect steps of the activity
//    and reports the running count to the ScoreManager.
//
// Companions in this folder: PathFollower (a model along a step's path),
// ArrowIndicator (green, yellow, red), CameraShake (the live camera's noise),
// TrailController and TrailSaver (lines baked onto the work piece), ToolInput.
// Tools live and die with their activity's scene object. Main thread only.
#include "gameplay/states/GameManager.h"
#include "platform/base/Event.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "tools/base/ToolInput.h"

#include <string>

namespace Anvil
{
class Collider;
class PathCreator;
class Transform;
} // namespace Anvil

namespace Kiln
{
class ActivityController;
class ArrowIndicator;
class TouchStickController;

class ToolBase : public Anvil::Component
{
  public:
    static constexpr const char* StepTriggerTag = "StepTrigger";
    static constexpr float HintDelay = 0.5f; // after GamePlay begins, for a tool made before

    int tutorialIndex = -1;                    // hint shown for this activity; -1 none
    Anvil::Ref<ArrowIndicator> arrowIndicator; // may be absent: the step is then not scored
    std::string activityIcon;                  // sprite of the activity in the progress bar
    Anvil::Event<> OnToolActionEnded;          // the current step is done
    Anvil::Event<> OnToolActionStarted;        // the player engaged the tool on a step
    bool toolActive = false;                   // engaged on the current step

    // The base start hook: finds the touch stick, shows or schedules the hint, resets the count.
    void Start() override;
    // Reads the pointer, then OnToolUpdate.
    void Update() override;

    // Scores the step just finished (default: the running count of perfect steps).
    virtual void CheckForStars(bool aIsGreen);
    // Moves the tool to the activity's current step.
    virtual void UpdateToolPosition() {}
    // Puts the tool on the current step's path.
    virtual void UpdateToolPath() {}
    // The player engaged the tool: the hint goes, OnToolActionStarted is raised.
    virtual void ToolActionStart();
    // The step is done: scored from the indicator when there is one, then OnToolActionEnded.
    virtual void ToolActionFinish();
    // The current step's path, from the activity.
    virtual void InitializeTool(Anvil::PathCreator* aPath) { (void)aPath; }
    void OnTriggerStay(Anvil::Collider& aOther) override;
    void OnTriggerExit(Anvil::Collider& aOther) override;
    // Refreshes the indicator from the step zone's transform.
    virtual void CheckArrow(Anvil::Transform& aOther) { (void)aOther; }

    // The touch stick was found at start and is enabled.
    [[nodiscard]] bool IsInputActive() const;
    void StateChangeHandler(GameManager::GameStates aTargetState);

    // The nearest activity above the tool when it is active, else null.
    [[nodiscard]] ActivityController* Activity() const;
    [[nodiscard]] bool WithinZone() const { return withinZone; }
    [[nodiscard]] int PerfectSteps() const { return perfectSteps; }
    // This frame's pointer as the tool may take it.
    [[nodiscard]] const ToolInput& Pointer() const { return _input; }

    static void Reflect(Anvil::TypeBuilder<ToolBase>& aType);

  protected:
    // The tool's own frame, after the pointer was read.
    virtual void OnToolUpdate() {}
    void ShowHint() const;

    TouchStickController* _controller = nullptr;
    bool withinZone = false;

  private:
    int perfectSteps = 0;
    Anvil::EventToken _stateToken = 0;
    ToolInput _input;
};
} // namespace Kiln
