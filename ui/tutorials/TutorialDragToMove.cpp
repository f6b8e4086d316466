/*
 * Steers a hand towards the current way point and switches to the next on arrival, looping without
 * end. Awake picks the first target; each Update turns the offset to the target into a desired
 * velocity, steers the present velocity towards it and moves the hand. Since velocity carries over
 * between frames, the hand curves through its turns.
 */
#include "ui/tutorials/TutorialDragToMove.h"

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Kiln
{
using namespace Anvil;

namespace
{
// Limits each component from above only: (20, -20, 5) with a maximum of 12 gives (12, -20, 5).
Vector3 DragHintCapAbove(const Vector3& aValue, float aMax)
{
    return {std::min(aValue.x, aMax), std::min(aValue.y, aMax), std::min(aValue.z, aMax)};
}
} // namespace

Vector3 TutorialDragToMove::WayPoint(int aIndex) const
{
    // A bad index or an empty reference repeats the present target, so the hand always has
    // somewhere to go.
    if (aIndex < 0 || aIndex >= static_cast<int>(wayPoints.size())) return _currentPoint;
    const Transform* point = wayPoints[static_cast<std::size_t>(aIndex)].Get();
    return point ? point->GetLocalPosition() : _currentPoint;
}

void TutorialDragToMove::Awake()
{
    UIElement::Awake();
    _index = 0;
    // The position is copied here and on each arrival; moving a way point meanwhile does not
    // redirect the hand.
    _currentPoint = WayPoint(0);
}

void TutorialDragToMove::Update()
{
    Transform* hand = handPivot.Get();
    // Without a hand or a path there is nothing to move.
    if (!hand || wayPoints.empty()) return;
    const float dt = Time::DeltaTime();
    const Vector3 toPoint = _currentPoint - hand->GetLocalPosition();
    const float distance = glm::length(toPoint);
    // From rest, a target (60, 80, 0) away gives a desired velocity of (7.2, 9.6, 0). A mass of 2
    // halves the steering to (3.6, 4.8, 0), so after 0.1 s the velocity is (0.36, 0.48, 0). At
    // distance 0 the guard avoids a division by zero.
    _desiredVelocity = distance > 0.f ? toPoint / distance * maxVelocity : Vector3(0, 0, 0);
    _steering = DragHintCapAbove(_desiredVelocity - _velocity, maxForce);
    _steering = mass != 0.f ? _steering / mass : _steering;
    _velocity = DragHintCapAbove(_velocity + _steering * dt, maxSpeed);
    hand->SetLocalPosition(hand->GetLocalPosition() + _velocity * dt);

    if (glm::length(hand->GetLocalPosition() - _currentPoint) <= arriveDistance)
    {
        // With three points, index 2 wraps to 0. The path cannot be empty here because of the
        // early return above.
        _index = (_index + 1) % static_cast<int>(wayPoints.size());
        _currentPoint = WayPoint(_index);
    }
}

void TutorialDragToMove::Reflect(TypeBuilder<TutorialDragToMove>& aType)
{
    aType.Base<UIElement>()
        .Field("handPivot", &TutorialDragToMove::handPivot)
        .Field("maxVelocity", &TutorialDragToMove::maxVelocity)
        .Field("maxForce", &TutorialDragToMove::maxForce)
        .Field("maxSpeed", &TutorialDragToMove::maxSpeed)
        .Field("arriveDistance", &TutorialDragToMove::arriveDistance)
        .Field("mass", &TutorialDragToMove::mass)
        .Field("wayPoints", &TutorialDragToMove::wayPoints);
}
} // namespace Kiln
