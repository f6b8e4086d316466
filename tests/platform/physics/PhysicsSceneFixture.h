/*
 * Gives physics tests a scene, short helpers for building objects, and a text log of contact
 * hooks. Object() attaches a recorder that writes to the fixture's list, Box() and Body() add
 * colliders and bodies, and Take() hands over what was logged and empties the list. Frame time
 * equals the fixed step, so a frame runs one step unless a test changes it.
 */
#pragma once
// Scene tests of the physics components: one fixed step per frame, clean
// physics settings, and a recorder component that logs every contact hook.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "tests/support/SceneFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace Anvil::Test
{
struct ContactRecorder : Component
{
    // Not owned; while it is null the recorder stays silent.
    std::vector<std::string>* log = nullptr;
    std::function<void(Collider&)> onTriggerEnter;
    Collision lastCollision;

    void Note(const std::string& aWhat, const GameObject& aOther)
    {
        if (log) log->push_back(GetGameObject().GetName() + "." + aWhat + "(" + aOther.GetName() + ")");
    }
    void OnTriggerEnter(Collider& aOther) override
    {
        Note("TriggerEnter", aOther.GetGameObject());
        // Runs after the note, so the call is on record even if the callback destroys this object.
        if (onTriggerEnter) onTriggerEnter(aOther);
    }
    void OnTriggerStay(Collider& aOther) override { Note("TriggerStay", aOther.GetGameObject()); }
    void OnTriggerExit(Collider& aOther) override { Note("TriggerExit", aOther.GetGameObject()); }
    void OnCollisionEnter(const Collision& aCollision) override
    {
        lastCollision = aCollision;
        Note("CollisionEnter", *aCollision.gameObject);
    }
    void OnCollisionStay(const Collision& aCollision) override
    {
        // Copied so that a test can read it after the hook has returned.
        lastCollision = aCollision;
        Note("CollisionStay", *aCollision.gameObject);
    }
    void OnCollisionExit(const Collision& aCollision) override
    {
        Note("CollisionExit", *aCollision.gameObject);
    }
};

class PhysicsScene : public SceneFixture
{
  protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override
    {
        SceneFixture::SetUp();
        Time::SetFixedFrameTime(kStep);
    }

    GameObject& Object(const std::string& aName, const Vector3& aPosition, bool aRecord = true)
    {
        GameObject& go = GameObject::Create(aName);
        go.GetTransform().SetPosition(aPosition);
        // The recorder keeps the address of the fixture's list, so the list must outlive the
        // object's hooks.
        if (aRecord) go.AddComponent<ContactRecorder>().log = &calls;
        return go;
    }
    BoxCollider& Box(GameObject& aObject, const Vector3& aSize, bool aTrigger = false)
    {
        auto& c = aObject.AddComponent<BoxCollider>();
        c.SetSize(aSize);
        c.SetTrigger(aTrigger);
        return c;
    }
    Rigidbody& Body(GameObject& aObject, bool aKinematic, bool aGravity = true)
    {
        auto& rb = aObject.AddComponent<Rigidbody>();
        rb.SetKinematic(aKinematic);
        rb.SetUseGravity(aGravity);
        return rb;
    }
    // The calls logged since the last Take().
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        // Swapping contents leaves calls itself in place, so the recorders' pointers stay valid.
        out.swap(calls);
        return out;
    }

    std::vector<std::string> calls;
};
} // namespace Anvil::Test
