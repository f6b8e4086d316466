/*
 * Advances a distance along a path each frame and places the object there. Update fits the
 * distance to the path's current length before Place samples the path, so a change of length is
 * taken up on the next frame. Place on its own uses the stored distance as it stands.
 */
#include "platform/path/PathMover.h"

#include "platform/path/PathCreator.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace Anvil
{
PathCreator* PathMover::GetPath() const
{
    return _path ? _path.Get() : GetGameObject().GetComponent<PathCreator>();
}

void PathMover::Update()
{
    PathCreator* path = GetPath();
    if (!path) return;
    const float length = path->Path().Length();
    // Once non-finite, this sum would stay so in later frames, so the check below restarts it at
    // 0, as it does for a path of no length.
    _distance += _speed * Time::DeltaTime();
    // One cycle is the length (Loop) or there and back (Reverse); Stop holds at the ends.
    if (length > 0.f && std::isfinite(_distance)) switch (_endOfPath)
        {
        case EndOfPathInstruction::Loop:
            _distance = Math::Repeat(_distance, length);
            break;
        // With length 10 the cycle is 20, and a distance of 15 lies 5 from the start on the way
        // back; wrapping at 10 would lose the return leg.
        case EndOfPathInstruction::Reverse:
            _distance = Math::Repeat(_distance, 2.f * length);
            break;
        case EndOfPathInstruction::Stop:
            _distance = std::clamp(_distance, 0.f, length);
            break;
        }
    else
        _distance = 0.f;
    Place();
}

void PathMover::Place()
{
    PathCreator* path = GetPath();
    if (!path) return;
    const VertexPath& vp = path->Path();
    Transform& t = GetTransform();
    // The offset is multiplied on the right, so it turns the object about the path's axes at that
    // point, not the world's.
    if (_alignToPath)
        t.SetPositionAndRotation(vp.GetPointAtDistance(_distance, _endOfPath),
                                 vp.GetRotationAtDistance(_distance, _endOfPath) *
                                     Math::Euler(_rotationOffset));
    else
        t.SetPosition(vp.GetPointAtDistance(_distance, _endOfPath));
}

void PathMover::Reflect(TypeBuilder<PathMover>& aType)
{
    aType.Base<Component>()
        .Field("path", &PathMover::_path)
        .Field("speed", &PathMover::_speed)
        .Field("distance", &PathMover::_distance)
        .Field("endOfPath", &PathMover::_endOfPath)
        .Field("alignToPath", &PathMover::_alignToPath)
        .Field("rotationOffset", &PathMover::_rotationOffset);
}
} // namespace Anvil
