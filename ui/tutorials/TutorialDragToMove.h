#pragma once
// TutorialDragToMove: a drag hint. The hand glides from way point to way
// point in a loop with a simple steering motion (desired velocity, bounded
// steering divided by mass, bounded velocity).
#include "platform/scene/RefField.h"
#include "shell/menu/UIElement.h"

#include <vector>

namespace Kiln
{
class TutorialDragToMove : public UIElement
{
  public:
    Anvil::Ref<Anvil::Transform> handPivot;
    float maxVelocity = 12.f;    // length of the desired velocity
    float maxForce = 12.f;       // upper bound of each steering component
    float maxSpeed = 12.f;       // upper bound of each velocity component
    float arriveDistance = 50.f; // a way point counts as reached this close
    float mass = 2.f;            // divides the steering
    std::vector<Anvil::Ref<Anvil::Transform>> wayPoints;

    [[nodiscard]] int WayPointIndex() const { return _index; }
    [[nodiscard]] Anvil::Vector3 Velocity() const { return _velocity; }

    void Awake() override;
    void Update() override;
    [[nodiscard]] bool Ticks() const override { return true; }
    static void Reflect(Anvil::TypeBuilder<TutorialDragToMove>& aType);

  private:
    [[nodiscard]] Anvil::Vector3 WayPoint(int aIndex) const;

    int _index = 0;
    Anvil::Vector3 _currentPoint{0, 0, 0};
    Anvil::Vector3 _desiredVelocity{0, 0, 0};
    Anvil::Vector3 _steering{0, 0, 0};
    Anvil::Vector3 _velocity{0, 0, 0};
};
} // namespace Kiln
