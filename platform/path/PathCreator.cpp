/*
 * Turns designer fields into a Bezier path, and that into a cached world-space vertex path, each
 * stage built when first needed. The getters are const yet fill mutable caches, so reading a path
 * can do real work. Setters store their change first and then go through TriggerPathUpdate, which
 * rebuilds before it notifies. A Bezier path set from code is also written back to the fields.
 */
#include "platform/path/PathCreator.h"

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

namespace Anvil
{
void PathCreator::Awake()
{
    if (!_bezierReady) BuildBezierFromData();
}

void PathCreator::BuildBezierFromData() const
{
    const std::string& who = GetGameObject().GetName();
    if (_points.size() < 2)
        Log::Warning("Path ► PathCreator on '" + who + "' has " + std::to_string(_points.size()) +
                     " points; a path needs at least two");
    _bezier = BezierPath(_points, _closed);
    _bezier.SetAutoControlLength(_autoControlLength);
    // The path is already placed automatically here, and a refused handle list leaves it so. Three
    // open anchors make two segments and need four handles.
    if (!_handles.empty() && !_bezier.SetControlPoints(_handles))
        Log::Warning("Path ► PathCreator on '" + who + "': " + std::to_string(_handles.size()) +
                     " handles for " + std::to_string(_bezier.NumSegments()) +
                     " segments (two per segment expected); placing them automatically");
    _bezierReady = true;
    // A new path brings its own version count, which could equal _builtBezier, so the comparison
    // in Path() is not enough to force a rebuild.
    _vertexReady = false;
}

const BezierPath& PathCreator::GetBezierPath() const
{
    if (!_bezierReady) BuildBezierFromData();
    return _bezier;
}

Matrix4 PathCreator::Placement() const
{
    return _space == PathSpace::Local ? GetTransform().GetLocalToWorldMatrix() : Matrix4(1.f);
}

const VertexPath& PathCreator::Path() const
{
    const BezierPath& bezier = GetBezierPath();
    // World space uses a constant 0, so moving the holder does not make the path stale.
    const std::uint64_t transform = _space == PathSpace::Local ? GetTransform().GetVersion() : 0;
    if (!_vertexReady || _builtBezier != bezier.Version() || _builtTransform != transform)
    {
        _vertexPath = VertexPath(bezier, Placement(), GetSettings());
        _vertexReady = true;
        _builtBezier = bezier.Version();
        _builtTransform = transform;
    }
    return _vertexPath;
}

void PathCreator::SetBezierPath(BezierPath aPath)
{
    _bezier = std::move(aPath);
    _bezierReady = true;
    StoreData();
    TriggerPathUpdate();
}

// The points are not converted: the same numbers are read in the new space, so the world path can
// jump.
void PathCreator::SetSpace(PathSpace aSpace)
{
    _space = aSpace;
    TriggerPathUpdate();
}

VertexPathSettings PathCreator::GetSettings() const
{
    return {_accuracy, _spacing, _normalsAngle, _flipNormals};
}

void PathCreator::SetSettings(const VertexPathSettings& aSettings)
{
    _accuracy = aSettings.accuracy;
    _spacing = aSettings.spacing;
    _normalsAngle = aSettings.normalsAngle;
    _flipNormals = aSettings.flipNormals;
    TriggerPathUpdate();
}

void PathCreator::TriggerPathUpdate()
{
    // The settings are not part of the staleness check in Path(), so the flag must be cleared
    // here.
    _vertexReady = false;
    (void)Path();
    EventPathUpdated.Raise();
}

void PathCreator::StoreData()
{
    _points.clear();
    for (int a = 0; a < _bezier.NumAnchors(); ++a)
        _points.push_back(_bezier.GetAnchor(a));
    _closed = _bezier.IsClosed();
    _autoControlLength = _bezier.GetAutoControlLength();
    // Automatic mode stores no handles, since a matching set would put a path rebuilt from the
    // fields into Free mode.
    if (_bezier.GetControlMode() == BezierControlMode::Free)
        _handles = _bezier.ControlPoints();
    else
        _handles.clear();
}

void PathCreator::Reflect(TypeBuilder<PathCreator>& aType)
{
    aType.Base<Component>()
        .Field("points", &PathCreator::_points)
        .MinItems(2)
        .Field("handles", &PathCreator::_handles)
        .Field("closed", &PathCreator::_closed)
        .Field("space", &PathCreator::_space)
        .Field("autoControlLength", &PathCreator::_autoControlLength)
        .Field("accuracy", &PathCreator::_accuracy)
        .Field("spacing", &PathCreator::_spacing)
        .Field("normalsAngle", &PathCreator::_normalsAngle)
        .Field("flipNormals", &PathCreator::_flipNormals);
}
} // namespace Anvil
