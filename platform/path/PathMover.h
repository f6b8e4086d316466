#pragma once
// PathMover: carries its object along a path at a steady speed, turned to
// the path's direction.
//
// Every Update the distance grows by `speed` x the scaled frame time and the
// object is placed at the path's point there, past the ends by `endOfPath`
// (Loop, Reverse, Stop); with `alignToPath` its rotation becomes the path's
// rotation at that distance followed by `rotationOffset` (Euler degrees). The
// distance is kept inside one cycle of the path so it never loses precision.
// Does nothing without a path (`path`, else the PathCreator on its object).
#include "platform/path/VertexPath.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Anvil
{
class PathCreator;

class PathMover : public Component
{
  public:
    [[nodiscard]] PathCreator* GetPath() const;
    void SetPath(PathCreator* aPath) { _path = aPath; }
    [[nodiscard]] float GetSpeed() const { return _speed; }
    void SetSpeed(float aSpeed) { _speed = aSpeed; }
    [[nodiscard]] float GetDistance() const { return _distance; }
    void SetDistance(float aDistance) { _distance = aDistance; }
    [[nodiscard]] EndOfPathInstruction GetEndOfPath() const { return _endOfPath; }
    void SetEndOfPath(EndOfPathInstruction aEnd) { _endOfPath = aEnd; }

    // Places the object at the current distance now.
    void Place();

    void Update() override;
    static void Reflect(TypeBuilder<PathMover>& aType);

  private:
    Ref<PathCreator> _path;
    float _speed = 1.f;
    float _distance = 0.f;
    EndOfPathInstruction _endOfPath = EndOfPathInstruction::Loop;
    bool _alignToPath = true;
    Vector3 _rotationOffset{0.f};
};
} // namespace Anvil
