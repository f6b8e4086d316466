#pragma once
// Collision: what a component's collision hooks receive about the other party.
// Everything is seen from the receiver: normals point from the other collider
// towards the receiver, relativeVelocity is the other's velocity minus the
// receiver's (before the step), impulse is what the step applied to the receiver.
// The record and its pointers are valid during the hook only.
#include "platform/physics/PhysicsTypes.h"

#include <array>

namespace Anvil
{
class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision
{
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the other's rigid body, if any
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    int contactCount = 0; // 0 for exits
    std::array<ContactPoint, 4> contacts{};
    Vector3 relativeVelocity{0, 0, 0};
    Vector3 impulse{0, 0, 0};

    [[nodiscard]] const ContactPoint& GetContact(int aIndex) const
    {
        return contacts[static_cast<std::size_t>(aIndex)];
    }
};
} // namespace Anvil
