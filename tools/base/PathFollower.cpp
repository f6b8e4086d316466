/*
 * Turns a distance along a path into a position and rotation. Update cleans the two fields,
 * advances the distance and hands over to Place, which samples the path and writes the transform.
 * When the path reports a change, the mapping runs the other way and the distance is taken from
 * where the object stands.
 */
#include "tools/base/PathFollower.h"

#include "core/log/L.h"
#include "platform/path/PathCreator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefField.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Kiln
{
using namespace Anvil;

float PathFollower::PathLength() const
{
    const PathCreator* path = followedPath.Get();
    return path ? path->Path().Length() : 0.f;
}

bool PathFollower::ReachedEnd() const
{
    // The path is tested first because PathLength gives 0 without one, and a distance of 0 would
    // then count as the end.
    return followedPath && distanceTravelled >= PathLength();
}

void PathFollower::Start()
{
    if (PathCreator* path = followedPath.Get())
        path->EventPathUpdated.Subscribe(Watch(), [this] { OnPathUpdated(); });
}

void PathFollower::OnPathUpdated()
{
    if (const PathCreator* path = followedPath.Get())
        distanceTravelled = path->Path().GetClosestDistanceAlongPath(GetTransform().GetPosition());
}

void PathFollower::Sanitize()
{
    // Must come before the clamps below: std::clamp passes a NaN through, and would turn an
    // infinity into a bound instead of 0.
    if (!std::isfinite(speed))
    {
        if (!_warnedSpeed)
            Loom::L::Warning("PathFollower on \"" + GetGameObject().GetName() +
                             "\": speed is not a number; the follower stops");
        _warnedSpeed = true;
        speed = 0.f;
    }
    if (!std::isfinite(distanceTravelled))
    {
        if (!_warnedDistance)
            Loom::L::Warning("PathFollower on \"" + GetGameObject().GetName() +
                             "\": distance travelled is not a number; back to the start");
        _warnedDistance = true;
        distanceTravelled = 0.f;
    }
    speed = std::clamp(speed, -MaxSpeed, MaxSpeed);
    distanceTravelled = std::clamp(distanceTravelled, 0.f, MaxDistance);
}

void PathFollower::Update()
{
    if (!followedPath) return;
    Sanitize();
    // At speed 5 and a 0.02 s frame, distance 1.0 becomes 1.1; at speed -5, distance 0.05 would
    // become -0.05 and is held at 0.
    distanceTravelled = std::clamp(distanceTravelled + speed * Time::DeltaTime(), 0.f, MaxDistance);
    Place();
}

void PathFollower::Place()
{
    const PathCreator* path = followedPath.Get();
    if (!path) return;
    // Cleaned here as well as in Update, since tools may set a field and call Place directly.
    Sanitize();
    const VertexPath& vp = path->Path();
    // The quarter turn stands on the right of the product, so it is about the path frame's own z
    // axis, not the world's.
    GetTransform().SetPositionAndRotation(vp.GetPointAtDistance(distanceTravelled, endOfPathInstruction),
                                          vp.GetRotationAtDistance(distanceTravelled, endOfPathInstruction) *
                                              Math::Euler(0.f, 0.f, 90.f));
}

void PathFollower::Reflect(TypeBuilder<PathFollower>& aType)
{
    aType.Base<Component>()
        .Field("followedPath", &PathFollower::followedPath)
        .Field("endOfPathInstruction", &PathFollower::endOfPathInstruction)
        .Field("speed", &PathFollower::speed)
        .Field("distanceTravelled", &PathFollower::distanceTravelled);
}
} // namespace Kiln
