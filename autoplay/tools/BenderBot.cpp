/*
 * Steers the bender towards the step's direction with a stick push that shrinks as the remaining
 * angle does. Play works in two phases, told apart by whether the pointer is down: first it waits
 * for the step to be ready and presses, then it measures the angle each frame and either steers on
 * or lets go.
 */
#include "autoplay/tools/BenderBot.h"

#include "autoplay/tools/StickSteer.h"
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

// The push is proportional below 25 degrees and full beyond: 10 degrees off gives -0.4, and -50 is
// clamped to give 1.
float BenderBot::StickFor(float aDegrees)
{
    // A stick pushed right turns the bender the negative way about the vertical.
    return -std::clamp(aDegrees / FullTurn, -1.f, 1.f);
}

void BenderBot::PlayTool(BotContext& aContext, Component& aTool)
{
    if (auto* bender = dynamic_cast<BenderTool*>(&aTool)) Play(aContext, *bender);
}

void BenderBot::Play(BotContext& aContext, BenderTool& aBender)
{
    const Transform* model = aBender.benderModel.Get();
    const PathFollower* follower = aBender.benderFollower.Get();
    const PathCreator* step = aBender.path.Get();
    if (!model || !follower || !step) return;
    if (!aContext.input.IsDown())
    {
        if (!ReadyFor(step, follower->IsEnabled() && !aBender.Settling(), Settle, aContext.deltaTime)) return;
        Tried();
        aContext.input.Press(StickSteer::Home());
        _green = 0.f;
        return;
    }
    // The signed turn (about the vertical) from where the bender points to the target.
    const Vector3 facing = model->Forward();
    const Vector3 target = step->GetTransform().Forward();
    // Facing +z with the target at +x, the cross product's y is 1 and the dot 0, which gives +90
    // degrees.
    const float degrees = std::atan2(glm::cross(facing, target).y, glm::dot(facing, target)) * Math::Rad2Deg;
    const bool sloppy = aContext.mode == AutoplayMode::Sloppy && StepIndex() % 2 == 0;
    const ArrowIndicator* indicator = aBender.arrowIndicator.Get();
    // Any frame without a perfect reading restarts the count, so green has to last unbroken.
    _green = indicator && indicator->IsPerfect() ? _green + aContext.deltaTime : 0.f;
    // Sloppy lets go at 35 degrees, before the push begins to ease. A careful bend needs both the
    // lasting green and an angle under 3 degrees.
    if ((sloppy && std::fabs(degrees) <= SloppyReleaseDegrees) ||
        (!sloppy && _green >= GreenHold && std::fabs(degrees) < OnTarget))
    {
        aContext.input.Release();
        return;
    }
    StickSteer::Toward(aContext.input, StickFor(degrees));
}
} // namespace Kiln
