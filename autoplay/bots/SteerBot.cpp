/*
 * Drives the player by holding the touch stick towards a target point that is chosen afresh each
 * frame. Enter decides between clean and sloppy play and marks the old survey and course as stale;
 * the first Act that finds player, goal and camera then surveys the level once. Clean play takes
 * its target from the planned course, sloppy play from a pair of points at a hazard, and both end
 * in the same conversion to a stick direction. Distances are measured on the ground, with height
 * dropped.
 */
#include "autoplay/bots/SteerBot.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIRoot.h"
#include "shell/levels/LevelManager.h"
#include "ui/touchstick/TouchStickView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kiln
{
using namespace Anvil;

namespace
{
constexpr float SteerBotHoldHeight = 0.35f; // where the pointer goes down, as a share of the screen height
constexpr float SteerBotReach = 1.4f;       // how far past the stick's radius the pointer is held

Vector3 SteerBotGround(const Vector3& aPoint)
{
    return {aPoint.x, 0.f, aPoint.z};
}

float SteerBotDistance(const Vector3& aA, const Vector3& aB)
{
    return glm::length(SteerBotGround(aA) - SteerBotGround(aB));
}
} // namespace

Vector2 SteerBot::StickFor(const Quaternion& aCamera, const Vector3& aWorldDirection)
{
    const Vector3 right = aCamera * Vector3(1, 0, 0);
    const Vector3 forward = aCamera * Vector3(0, 0, 1);
    // Solves right * x + forward * y = direction on the ground plane by Cramer's rule. The
    // determinant nears zero when the camera looks straight up or down, and then no stick
    // direction exists.
    const float det = right.x * forward.z - forward.x * right.z;
    if (std::fabs(det) < 1e-5f) return {0.f, 0.f};
    const Vector2 stick{(aWorldDirection.x * forward.z - forward.x * aWorldDirection.z) / det,
                        (right.x * aWorldDirection.z - aWorldDirection.x * right.z) / det};
    const float length = glm::length(stick);
    // A tilted camera shortens forward on the ground, so the raw result must be normalised: with
    // right (1,0,0), forward z 0.5 and direction (0,0,1) the solution is (0,2), which becomes
    // (0,1).
    return length > 1e-5f ? stick / length : Vector2(0.f, 0.f);
}

void SteerBot::Enter(BotContext& aContext)
{
    // A game over since the last attempt: a sloppy attempt has done its part for that level.
    if (aContext.progress.gameOvers > _seenGameOvers && !_scene.empty()) _lostOnPurpose.insert(_scene);
    _seenGameOvers = aContext.progress.gameOvers;
    const auto* levels = static_cast<LevelManager*>(ScreenReader::Find("LevelManager"));
    // Refreshed only after the game-over check above, which needs the scene of the previous
    // attempt.
    _scene = levels ? levels->LastScene() : std::string();
    aContext.progress.lastLevel = _scene;
    _sloppy = aContext.mode == AutoplayMode::Sloppy && !_lostOnPurpose.contains(_scene);
    _surveyed = false;
    _course.clear();
    _next = 0;
    // Together with the empty course this makes the first clean frame plan at once.
    _replanIn = 0.f;
    _sinceCheck = 0.f;
    _inHazard = true;
}

void SteerBot::Replan(const Vector3& aPlayer, const Vector3& aGoal)
{
    _course = _planner.Plan(aPlayer, aGoal);
    _next = 0;
    _replanIn = ReplanInterval;
}

Vector3 SteerBot::NextPoint(const Vector3& aPlayer)
{
    // The last point is never skipped, so the bot keeps rolling at it even from close by. With
    // points 0.5 and 1.4 away, the first counts as reached and the second is returned.
    while (_next + 1 < _course.size() && SteerBotDistance(aPlayer, _course[_next]) < ArriveDistance)
        ++_next;
    // An empty course yields the player's own position, which Act sees as no distance to go and
    // answers by lifting the pointer.
    return _next < _course.size() ? _course[_next] : aPlayer;
}

void SteerBot::Hold(BotContext& aContext, Vector2 aStick)
{
    const Vector2 screen = ScreenReader::ScreenSize();
    const Vector2 anchor{screen.x * 0.5f, screen.y * SteerBotHoldHeight};
    if (!aContext.input.IsDown())
    {
        // This call only puts the pointer down; the pull starts with the next one, measured from
        // the same anchor.
        aContext.input.Press(anchor);
        return;
    }
    // Used when the stick view, its UI root or a positive size is missing; a screen 2000 pixels
    // high gives 300.
    float reach = screen.y * 0.15f;
    // Dividing by the root's adjustment turns the radius into pixels: 100 at an adjustment of 0.5
    // is 200, and the 1.4 share makes the pull 280.
    if (auto* stick = static_cast<TouchStickView*>(ScreenReader::Find("TouchStickView")))
        if (UIRoot* root = stick->GetGameObject().GetComponentInParent<UIRoot>();
            root && stick->radius > 0.f && root->PixelSizeAdjustment() > 0.f)
            reach = stick->radius / root->PixelSizeAdjustment() * SteerBotReach;
    aContext.input.MoveTo(anchor + aStick * reach);
}

void SteerBot::Act(BotContext& aContext)
{
    Component* player = ScreenReader::Find("PlayerMovement");
    Component* goal = ScreenReader::Find("LevelCompleteTrigger");
    GameObject* camera = SceneManager::FindWithTag("MainCamera");
    if (!player || !goal || !camera)
    {
        aContext.input.Release();
        return;
    }
    const Vector3 at = player->GetTransform().GetPosition();
    const Vector3 end = goal->GetTransform().GetPosition();
    if (!_surveyed)
    {
        const Rigidbody* body = player->GetGameObject().GetComponent<Rigidbody>();
        // The first test marks colliders that end the game, the second the player's own ones
        // through their shared body. Without a Rigidbody the second matches nothing.
        _planner.Survey(
            at, end,
            [](const Collider& aCollider) { return ScreenReader::Carries(aCollider, "GameOverTrigger"); },
            [body](const Collider& aCollider) { return body && aCollider.GetAttachedRigidbody() == body; });
        _surveyed = true;
        // Headway is measured from here, not from where an earlier attempt ended.
        _lastCheck = at;
        if (_sloppy && !_planner.HazardCells().empty())
        {
            // The hazard nearest the start, and a point just short of it to roll back to.
            _hazard = *std::min_element(_planner.HazardCells().begin(), _planner.HazardCells().end(),
                                        [&](const Vector3& a, const Vector3& b)
                                        { return SteerBotDistance(a, at) < SteerBotDistance(b, at); });
            Vector3 back = SteerBotGround(at - _hazard);
            // A player standing right on the hazard gives no direction to normalise, so a fixed
            // one is used.
            back = glm::length(back) > 1e-3f ? glm::normalize(back) : Vector3(0, 0, -1);
            // With the player at z 0 and the hazard at z 5, back is -1 along z and the outside
            // point lies at z 3.2.
            _outside = _hazard + back * 1.8f;
        }
        else
            _sloppy = false;
    }

    Vector3 target;
    if (_sloppy)
    {
        target = _inHazard ? _hazard : _outside;
        // The flip takes effect on the next frame, as the target is already chosen. It repeats for
        // the whole attempt, since sloppy play has no other way out here.
        if (SteerBotDistance(at, target) < (_inHazard ? 0.35f : ArriveDistance)) _inHazard = !_inHazard;
    }
    else
    {
        _replanIn -= aContext.deltaTime;
        // If the planner returns an empty course, this asks again every frame instead of waiting
        // out the interval.
        if (_course.empty() || _replanIn <= 0.f) Replan(at, end);
        target = NextPoint(at);
    }

    // Headway check: a player held against something gets a fresh plan.
    _sinceCheck += aContext.deltaTime;
    if (_sinceCheck > 1.f)
    {
        // Less than 0.2 of ground covered in about a second counts as stuck. The new plan is made
        // on the next frame, and only in clean play, which alone reads this timer.
        if (SteerBotDistance(at, _lastCheck) < 0.2f) _replanIn = 0.f;
        _lastCheck = at;
        _sinceCheck = 0.f;
    }

    const Vector3 direction = SteerBotGround(target - at);
    // Also keeps the normalisation below from dividing by a zero length.
    if (glm::length(direction) < 0.05f)
    {
        aContext.input.Release();
        return;
    }
    Hold(aContext, StickFor(camera->GetTransform().GetRotation(), glm::normalize(direction)));
}
} // namespace Kiln
