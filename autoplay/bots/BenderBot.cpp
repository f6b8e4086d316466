/*
 * Turns the bender by a closed loop: each Act measures the angle still to go, and either lifts the
 * finger or passes a new deflection to Steer. Two timers gate the press and the release, so a
 * single good frame triggers neither. Enter clears both timers and lifts the finger.
 */
#include "autoplay/bots/BenderBot.h"

#include "gameplay/workobjects/ActivityController.h"
#include "platform/path/PathCreator.h"
#include "platform/scene/Transform.h"
#include "tools/base/ArrowIndicator.h"
#include "tools/base/PathFollower.h"
#include "tools/bending/BenderTool.h"

#include <algorithm>
#include <cmath>

namespace Kiln
{
using namespace Anvil;

void BenderBot::Enter(BotContext& aContext)
{
    aContext.input.Release();
    _green = _ready = 0.f;
}

void BenderBot::Act(BotContext& aContext)
{
    auto* bender = static_cast<BenderTool*>(Tool());
    const Transform* model = bender ? bender->benderModel.Get() : nullptr;
    const PathFollower* follower = bender ? bender->benderFollower.Get() : nullptr;
    const PathCreator* step = bender ? bender->path.Get() : nullptr;
    if (!model || !follower || !step) return;
    const bool ready = follower->IsEnabled() && !bender->Settling();
    if (!aContext.input.IsDown())
    {
        // Any frame in which the bender is not ready restarts the wait from zero.
        _ready = ready ? _ready + aContext.deltaTime : 0.f;
        if (_ready < 0.3f) return; // a moment to see the bender stand still
        aContext.input.Press(StickHome());
        _green = 0.f;
        return;
    }
    // The signed turn (about the vertical) from where the bender points to the target.
    const Vector3 facing = model->Forward();
    const Vector3 target = step->GetTransform().Forward();
    // atan2 of the cross product's y and the dot product keeps the sign: facing (0,0,1) with
    // target (1,0,0) gives +90 degrees. The steering below saturates at 25 degrees, so 90 gives
    // full deflection, while 10 gives -0.4.
    const float degrees = std::atan2(glm::cross(facing, target).y, glm::dot(facing, target)) * Math::Rad2Deg;
    const ActivityController* activity = bender->Activity();
    // Steps count from zero here, so steps 0, 2, 4 are the sloppy ones; without an activity the
    // bot plays properly.
    const bool sloppy = aContext.mode == AutoplayMode::Sloppy && activity && activity->CurrentStep() % 2 == 0;
    const ArrowIndicator* indicator = bender->arrowIndicator.Get();
    const bool green = indicator && indicator->IsPerfect();
    _green = green ? _green + aContext.deltaTime : 0.f;
    if ((sloppy && std::fabs(degrees) <= SloppyReleaseDegrees) ||
        (!sloppy && _green >= 0.15f && std::fabs(degrees) < 3.f))
    {
        aContext.input.Release();
        _ready = 0.f;
        return;
    }
    // A stick pushed right turns the bender the negative way about the vertical.
    Steer(aContext, -std::clamp(degrees / 25.f, -1.f, 1.f));
}
} // namespace Kiln
