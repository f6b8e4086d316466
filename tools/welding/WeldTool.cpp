/*
 * Turns a held finger and the stick's deflection into torch speed, beads and a star rating.
 * UpdateToolPosition starts the glide to a step, its callback UpdateToolPath arms the torch
 * through toolActive, and OnToolUpdate then handles press, hold and release until the follower has
 * covered the seam, when EndStep closes the step and starts the next glide. Weld adds up the good
 * and the total held time, and CheckForStars reads both and zeroes them for the next seam.
 */
#include "tools/welding/WeldTool.h"

#include "core/extensions/LoomRandom.h"
#include "core/log/L.h"
#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/workobjects/WorkObjectController.h"
#include "platform/audio/AudioSource.h"
#include "platform/path/PathCreator.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "services/haptics/VibroManager.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/CameraShake.h"
#include "tools/base/PathFollower.h"
#include "tools/base/PathTool.h"
#include "tools/welding/RandomSvarka.h"
#include "ui/touchstick/TouchStickController.h"

#include <algorithm>
#include <cmath>

namespace Kiln
{
using namespace Anvil;

namespace
{
void WeldHaptic(Fathom::VibroManager::HapticKind aKind)
{
    if (Fathom::VibroManager* vibro = Fathom::VibroManager::Current()) vibro->Haptic(aKind);
}
} // namespace

void WeldTool::Start()
{
    ToolBase::Start();
    UpdateToolPosition();
    // Read once, so a later change of the fixed step does not alter how often beads fall.
    weldTimerTreshold = Time::FixedDeltaTime();
    ToggleSparks(false);
}

// Both limits belong to the outer bands: exactly 0.3 is Off and exactly 0.95 is Near. A NaN would
// fail both tests and count as Perfect, which is why Deflection turns it into 0.
int WeldTool::BandColor(float aDeflection)
{
    if (aDeflection <= SlowBand) return ArrowIndicator::Off;
    if (aDeflection >= FastBand) return ArrowIndicator::Near;
    return ArrowIndicator::Perfect;
}

int WeldTool::StarsFor(float aGood, float aOverall)
{
    // No held time (a seam of no length) has no good share: one star, never a division by zero.
    const float share = aOverall > 0.f && std::isfinite(aGood / aOverall) ? aGood / aOverall : 0.f;
    // For example, 6 good seconds of 8 held give 0.75 and three stars; 4 of 8 give 0.5 and two.
    if (share >= ThreeStarShare) return 3;
    if (share >= TwoStarShare) return 2;
    return 1;
}

float WeldTool::Deflection() const
{
    if (!_controller) return 0.f;
    // The sign is dropped, so pushing left or right drives the torch forward alike.
    const float x = std::fabs(_controller->Direction().x);
    return std::isfinite(x) ? std::min(x, 1.f) : 0.f;
}

void WeldTool::OnToolUpdate()
{
    const GameManager* game = GameManager::Instance();
    if (!IsInputActive() || !game || game->GameState() != GameManager::GameStates::GamePlay)
    {
        // Runs only on the first shut frame. toolPressed stays set, which lets a finger still down
        // carry on through the Held branch later.
        if (!_gated && toolPressed) StopTorch();
        _gated = true;
        return;
    }
    _gated = false;
    const ToolInput& pointer = Pointer();
    if (pointer.Down() && !toolPressed)
    {
        toolPressed = true;
        ToolActionStart();
        ToggleSparks(true);
    }
    else if (pointer.Held() && toolActive && toolPressed)
        Weld(Deflection());
    else if (pointer.Up() && toolActive && toolPressed)
    {
        StopTorch();
        toolPressed = false;
    }
    PathFollower* follower = weldFollower.Get();
    const PathCreator* seam = path.Get();
    // Tested outside the pointer branches and after Weld, so the step ends whether or not the
    // finger is down.
    if (toolActive && follower && seam && follower->distanceTravelled >= seam->Path().Length()) EndStep();
}

void WeldTool::Weld(float aDeflection)
{
    const float dt = Time::DeltaTime();
    CameraShake::Shake(ShakeSeconds, ShakePower);
    ToggleSparks(true); // out while input was shut, back with the finger
    // Set anew each held frame: a deflection of 0.5 gives 0.05 units per second. A centred stick
    // stands still, yet its time still counts in overallTime and lowers the rating.
    if (PathFollower* follower = weldFollower.Get()) follower->speed = TorchSpeed * aDeflection;
    const int band = BandColor(aDeflection);
    // Swelling builds on the current size: two seconds of lingering take a full bead from 1 to 2,
    // while after rushing it starts from 0.5. The other bands set the size outright.
    if (band == ArrowIndicator::Off)
        scaleMultiplier += dt * SwellRate;
    else if (band == ArrowIndicator::Near)
    {
        scaleMultiplier = ThinScale;
        WeldHaptic(Fathom::VibroManager::HapticKind::Failure);
    }
    else
    {
        evaluateTime += dt;
        scaleMultiplier = 1.f;
        WeldHaptic(Fathom::VibroManager::HapticKind::MediumImpact);
    }
    if (ArrowIndicator* indicator = arrowIndicator.Get()) indicator->SetIndicatorColor(band);
    overallTime += dt;
    timer += dt * 0.5f;
    // With a fixed step of 0.02 s, a bead falls after about 0.04 s of holding. At most one falls
    // per frame, and the time left over is dropped.
    if (timer >= weldTimerTreshold)
    {
        timer = 0.f;
        CreateWeld(scaleMultiplier);
    }
    if (AudioSource* sound = weldSound.Get(); sound && !sound->IsPlaying()) sound->Play();
}

// Leaves the distance travelled alone, so the next press goes on from the same point.
void WeldTool::StopTorch()
{
    CameraShake::Shake(0.f, 0.f);
    ToggleSparks(false);
    if (PathFollower* follower = weldFollower.Get()) follower->speed = 0.f;
}

void WeldTool::EndStep()
{
    // The shake stops with the seam too: a finger still down would otherwise leave it running.
    StopTorch();
    // Cleared before the glide starts, so the end test in OnToolUpdate cannot fire again until
    // UpdateToolPath arms the next step.
    toolActive = false;
    ToolActionFinish();
    UpdateToolPosition();
}

void WeldTool::CreateWeld(float aScaleMultiplier)
{
    const Transform* torch = weldModel.Get();
    // An empty list must leave here, as the pick below would otherwise ask for an index up to -1.
    if (weldPrefs.empty() || !torch) return;
    const Prefab& pick = weldPrefs[static_cast<std::size_t>(
        Loom::LoomRandom::Range(0, static_cast<int>(weldPrefs.size()) - 1))];
    GameObject* bead = pick.Instantiate();
    if (!bead) return;
    Transform& t = bead->GetTransform();
    t.SetPositionAndRotation(torch->GetPosition(), Math::Identity());
    // Under the work object the beads stay on the piece and go with it.
    if (WorkObjectController* work = GetGameObject().GetComponentInParent<WorkObjectController>())
        t.SetParent(&work->GetTransform(), true);
    // Set after parenting, because a local rotation is relative to the parent the bead has by
    // then.
    t.SetLocalRotation(RandomSvarka::RandomSpin());
    const float scale = std::isfinite(aScaleMultiplier) ? aScaleMultiplier : 1.f;
    t.SetLocalScale(t.GetLocalScale() * scale);
}

void WeldTool::ToggleSparks(bool aToggle)
{
    // Weld calls this every held frame, so the effect is switched only when its state differs. The
    // sound is only stopped here; Weld starts it.
    if (GameObject* effect = sparks.Get(); effect && effect->ActiveSelf() != aToggle)
        effect->SetActive(aToggle);
    if (!aToggle)
        if (AudioSource* sound = weldSound.Get()) sound->Stop();
}

void WeldTool::CheckForStars(bool aIsGreen)
{
    const int stars = StarsFor(evaluateTime, overallTime);
    ScoreManager* score = ScoreManager::Instance();
    if (!Loom::L::Assert(score == nullptr, "WeldTool \"" + GetGameObject().GetName() +
                                               "\": the level has no ScoreManager; the seam is not scored"))
        score->SaveStars(stars, aIsGreen);
    // Zeroed even when there is no ScoreManager, so one seam's time never leaks into the next
    // rating.
    evaluateTime = 0.f;
    overallTime = 0.f;
}

void WeldTool::InitializeTool(PathCreator* aPath)
{
    path = aPath;
}

void WeldTool::UpdateToolPosition()
{
    if (!Activity()) return;
    scaleMultiplier = 1.f;
    PathTool::GoToStep(*this, weldFollower.Get(), PathTool::Target::LocalRotation,
                       PathTool::ArriveOn::Position, [this] { UpdateToolPath(); });
}

void WeldTool::UpdateToolPath()
{
    if (PathFollower* follower = weldFollower.Get()) PathTool::FollowPath(*follower, path.Get(), 0.f);
    toolActive = true;
    // Held needs toolPressed, so a finger kept down through the glide has to make a new press
    // first.
    toolPressed = false;
}

void WeldTool::Reflect(TypeBuilder<WeldTool>& aType)
{
    aType.Base<ToolBase>()
        .Field("weldModel", &WeldTool::weldModel)
        .Field("weldFollower", &WeldTool::weldFollower)
        .Field("path", &WeldTool::path)
        .Field("sparks", &WeldTool::sparks)
        .Field("weldPrefs", &WeldTool::weldPrefs)
        .Field("weldSound", &WeldTool::weldSound);
}
} // namespace Kiln
