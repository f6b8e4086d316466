/*
 * Drives the jigsaw step by step: UpdateToolPosition glides to a step, UpdateToolPath puts the
 * follower on its path at speed 0, and OnToolUpdate then turns press, hold and release into
 * follower speed, blade angle and effects. Reaching the path's length finishes the step and asks
 * for the next one. toolActive marks an engaged jigsaw, _positioning shuts input out during the
 * glide and _halted remembers an interruption. CheckArrow gathers the two times that CheckForStars
 * later rates and clears.
 */
#include "tools/saw/JigSawTool.h"

#include "core/log/L.h"
#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/audio/AudioSource.h"
#include "platform/path/PathCreator.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/vcam/VirtualCamera.h"
#include "services/haptics/VibroManager.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/CameraShake.h"
#include "tools/base/PathFollower.h"
#include "tools/base/PathTool.h"
#include "tools/base/TrailController.h"
#include "ui/touchstick/TouchStickController.h"

#include <cmath>

namespace Kiln
{
using namespace Anvil;

void JigSawTool::Start()
{
    ToolBase::Start();
    UpdateToolPosition();
    PathTool::AimCamera(sawCam.Get(), sawFollower.Get());
}

void JigSawTool::InitializeTool(PathCreator* aTargetPath)
{
    path = aTargetPath;
}

void JigSawTool::UpdateToolPosition()
{
    // The callback goes through a Ref and tests it, because the tool may be gone by the time the
    // glide ends.
    Ref<JigSawTool> self(this);
    if (PathTool::GoToStep(*this, sawFollower.Get(), PathTool::Target::LocalRotation,
                           PathTool::ArriveOn::Position,
                           [self]
                           {
                               if (JigSawTool* tool = self.Get()) tool->UpdateToolPath();
                           }))
        _positioning = true;
}

void JigSawTool::UpdateToolPath()
{
    _positioning = false;
    if (PathFollower* follower = sawFollower.Get()) PathTool::FollowPath(*follower, path.Get(), 0.f);
    Invoke([this] { EnableTrail(); }, TrailDelay);
}

void JigSawTool::EnableTrail()
{
    if (TrailController* t = trail.Get()) t->Emission(true, 0.f);
}

// The motor is only stopped here; the hold branch of OnToolUpdate starts it, so a press without a
// hold stays silent.
void JigSawTool::ToggleSparks(bool aToggle)
{
    if (GameObject* s = sparks.Get()) s->SetActive(aToggle);
    if (Animator* blade = strokes.Get()) blade->SetEnabled(aToggle);
    if (AudioSource* motor = sound.Get(); motor && !aToggle) motor->Stop();
}

float JigSawTool::DriftRateAt(float aTime) const
{
    // PingPong runs from 0 up to DriftSwing and back, so the drift never changes sign. At
    // moveSpeed 0.1 its argument equals aTime: 5 s gives 10 degrees a second, 20 s the peak of 40,
    // 30 s gives 20 again. A faster jigsaw swings through this sooner.
    return DriftRate * Math::PingPong(moveSpeed * 10.f * aTime, DriftSwing);
}

void JigSawTool::TurnBlade(float aDegrees)
{
    Transform* model = sawModel.Get();
    // An angle that is not finite must not reach the model, since every later turn adds to the
    // stored one.
    if (!model || !std::isfinite(aDegrees)) return;
    Vector3 euler = model->GetLocalEulerAngles();
    // Wraps the sum: 179 + 3 = 182 becomes -178.
    euler.y = Math::DeltaAngle(0.f, euler.y + aDegrees);
    model->SetLocalEulerAngles(euler);
}

void JigSawTool::KeepSpeedSane()
{
    // The finite test comes first because a NaN fails every comparison and would slip past the
    // upper bound. So -0.2 or infinity becomes 0.1, 1.3 becomes 1, and 0 stays.
    if (!std::isfinite(moveSpeed) || moveSpeed < 0.f) moveSpeed = BaseMoveSpeed;
    if (moveSpeed > MaxMoveSpeed) moveSpeed = MaxMoveSpeed;
}

void JigSawTool::Halt()
{
    // OnToolUpdate calls this every frame while input is off; the flag lets the stop run once.
    // toolActive stays set, so a finger still held resumes the cut.
    if (_halted) return;
    _halted = true;
    if (PathFollower* follower = sawFollower.Get()) follower->speed = 0.f;
    CameraShake::Shake(0.f, 0.f);
    ToggleSparks(false);
}

void JigSawTool::OnToolUpdate()
{
    const GameManager* game = GameManager::Instance();
    const bool playing = game && game->GameState() == GameManager::GameStates::GamePlay;
    if (!IsInputActive() || !playing)
    {
        // An engaged jigsaw waits for its player instead of cutting on alone.
        if (toolActive) Halt();
        return;
    }
    // Only the effects need restoring here: the hold branch below restarts shake and motor, and
    // CheckArrow gives the follower its speed back.
    if (_halted && toolActive && Pointer().Held()) ToggleSparks(true); // back from a halt, still held
    _halted = false;
    if (_positioning) return;
    PathFollower* follower = sawFollower.Get();
    if (!follower) return;
    const ToolInput& input = Pointer();
    if (input.Down())
    {
        ToggleSparks(true);
        toolActive = true;
        ToolBase::ToolActionStart();
        KeepSpeedSane();
        follower->speed = moveSpeed;
    }
    else if (input.Held() && toolActive)
    {
        CameraShake::Shake(ShakeTime, ShakePower);
        if (auto* haptics = Fathom::VibroManager::Current())
            haptics->Haptic(Fathom::VibroManager::HapticKind::MediumImpact);
        if (AudioSource* motor = sound.Get(); motor && !motor->IsPlaying()) motor->Play();
        const float dt = Time::DeltaTime();
        // Drift and steering turn the blade in separate calls, so a drift that is not finite is
        // dropped without taking the steering with it.
        TurnBlade(DriftRateAt(Time::TimeF()) * dt);
        const float stick = _controller ? _controller->Direction().x : 0.f;
        const float steer = std::isfinite(stick) && std::isfinite(angleSpeed) ? stick * angleSpeed : 0.f;
        TurnBlade(steer * dt);
        // Runs before the end test, so the frame that reaches the end still counts in the rating.
        CheckArrow();
        if (toolActive && follower->distanceTravelled >= follower->PathLength())
        {
            ToggleSparks(false);
            // Cleared before the next step is fetched: a finger that is still down fails the hold
            // test and has to press anew to cut there.
            toolActive = false;
            ToolActionFinish();
            UpdateToolPosition();
        }
    }
    else if (input.Up() && toolActive)
    {
        // distanceTravelled is left alone, which is what lets the next press go on from this spot.
        CameraShake::Shake(0.f, 0.f);
        toolActive = false;
        ToggleSparks(false);
        follower->speed = 0.f;
    }
}

void JigSawTool::CheckArrow()
{
    const float dt = Time::DeltaTime();
    overallTime += dt;
    const Transform* blade = arrow.Get();
    const Transform* cut = line.Get();
    // With either transform unset the dot is 0, which counts as off: base speed and no aligned
    // time.
    const float a = blade && cut ? glm::dot(blade->Right(), cut->Forward()) : 0.f;
    ArrowIndicator* indicator = arrowIndicator.Get();
    if (a >= AlignedDot)
    {
        withinZone = true;
        evaluateTime += dt;
        if (indicator) indicator->SetIndicatorColor(ArrowIndicator::Perfect);
        // Two aligned seconds raise 0.1 to 0.12; a single frame out of line throws the gain away.
        moveSpeed += dt * SpeedGain;
    }
    else
    {
        moveSpeed = BaseMoveSpeed;
        withinZone = false;
        if (indicator)
            indicator->SetIndicatorColor(a >= NearDot ? ArrowIndicator::Near : ArrowIndicator::Off);
    }
    KeepSpeedSane();
    if (PathFollower* follower = sawFollower.Get()) follower->speed = moveSpeed;
}

void JigSawTool::ToolActionFinish()
{
    CameraShake::Shake(0.f, 0.f);
    if (TrailController* t = trail.Get())
    {
        t->SolidifyTrail();
        t->Emission(false, 0.f);
    }
    ToolBase::ToolActionFinish();
}

// For example, 4 s aligned of 5 s held is 0.8 and gives 3 stars, 3 s is 0.6 and gives 2, 2 s is
// 0.4 and gives 1.
int JigSawTool::Rating(float aAligned, float aOverall)
{
    // No time held (a step ended at a standstill of the clock) rates as never aligned.
    const float r = aOverall > 0.f && std::isfinite(aAligned) ? aAligned / aOverall : 0.f;
    if (r >= 0.7f) return 3;
    if (r >= 0.5f) return 2;
    return 1;
}

void JigSawTool::CheckForStars(bool aIsGreen)
{
    const int stars = Rating(evaluateTime, overallTime);
    // Cleared before the score manager is looked up, so a step that cannot be scored does not leak
    // its times into the next.
    evaluateTime = 0.f;
    overallTime = 0.f;
    ScoreManager* score = ScoreManager::Instance();
    // The condition passed names the fault, so a true result means there is no manager and the
    // method must leave.
    if (Loom::L::Assert(score == nullptr,
                        "JigSawTool: the level has no ScoreManager; the step is not scored"))
        return;
    score->SaveStars(stars, aIsGreen);
}

void JigSawTool::Reflect(TypeBuilder<JigSawTool>& aType)
{
    aType.Base<ToolBase>()
        .Field("angleSpeed", &JigSawTool::angleSpeed)
        .Field("moveSpeed", &JigSawTool::moveSpeed)
        .Field("sawModel", &JigSawTool::sawModel)
        .Field("sawFollower", &JigSawTool::sawFollower)
        .Field("path", &JigSawTool::path)
        .Field("sparks", &JigSawTool::sparks)
        .Field("sawCam", &JigSawTool::sawCam)
        .Field("trail", &JigSawTool::trail)
        .Field("arrow", &JigSawTool::arrow)
        .Field("line", &JigSawTool::line)
        .Field("sound", &JigSawTool::sound)
        .Field("strokes", &JigSawTool::strokes);
}
} // namespace Kiln
