#pragma once
// PathCreator: the component that holds a Bezier path in a scene and hands
// out its vertex path in world space.
//
// Designer data gives the anchors and, optionally, the control points:
//   {"type": "PathCreator", "points": [[0,0,0], [1,0,0.5], [2,0,0]],
//    "closed": false, "space": "Local", "spacing": 0.05}
// `points` (at least two) are the anchors; `handles`, when given, are two
// control points per segment (Free mode), else they are placed automatically.
// In Local space the points are relative to this object and the world path
// follows the object as it moves; in World space they are world positions.
// Path() rebuilds lazily when the Bezier path, the settings or (Local) the
// transform changed. EventPathUpdated is the update notice: raised by
// TriggerPathUpdate(), which every setter here calls; moving the object does
// not raise it. Main thread only.
#include "platform/base/Event.h"
#include "platform/path/BezierPath.h"
#include "platform/path/VertexPath.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Anvil
{
enum class PathSpace
{
    Local, // points relative to the holder's transform
    World, // points are world positions
};

class PathCreator : public Component
{
  public:
    // The path in world space (the reference stays valid; its contents follow rebuilds).
    [[nodiscard]] const VertexPath& Path() const;
    [[nodiscard]] const BezierPath& GetBezierPath() const;
    // Replaces the Bezier path (in this holder's space) and raises the update notice.
    void SetBezierPath(BezierPath aPath);

    [[nodiscard]] PathSpace GetSpace() const { return _space; }
    void SetSpace(PathSpace aSpace);
    [[nodiscard]] VertexPathSettings GetSettings() const;
    void SetSettings(const VertexPathSettings& aSettings);

    // Rebuilds the vertex path now and raises EventPathUpdated.
    void TriggerPathUpdate();
    Event<> EventPathUpdated;

    void Awake() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(TypeBuilder<PathCreator>& aType);

  private:
    void BuildBezierFromData() const;
    // Designer fields from the current Bezier path, so copies of a live object carry it.
    void StoreData();
    [[nodiscard]] Matrix4 Placement() const;

    // Designer data.
    std::vector<Vector3> _points{Vector3(0.f), Vector3(1, 0, 0)};
    std::vector<Vector3> _handles;
    bool _closed = false;
    PathSpace _space = PathSpace::Local;
    float _autoControlLength = 0.3f;
    float _accuracy = 10.f;
    float _spacing = 0.1f;
    float _normalsAngle = 0.f;
    bool _flipNormals = false;

    mutable BezierPath _bezier;
    mutable bool _bezierReady = false;
    mutable VertexPath _vertexPath;
    mutable bool _vertexReady = false;
    mutable std::uint64_t _builtBezier = 0;
    mutable std::uint64_t _builtTransform = 0;
};
} // namespace Anvil
